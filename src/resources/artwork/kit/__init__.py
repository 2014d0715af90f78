"""What all artwork is drawn with, so that every feature has the same look (docs/artwork.md)."""

from . import icons, palette, shapes
from .canvas import Box, Button, Canvas, Screen, State

__all__ = ["Box", "Button", "Canvas", "Screen", "State", "icons", "palette", "shapes"]
