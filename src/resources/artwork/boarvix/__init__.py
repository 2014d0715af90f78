"""The drawings of boarvix.py. `layout` places everything, for the pictures and for the component table alike."""
