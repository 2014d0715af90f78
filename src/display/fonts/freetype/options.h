// FreeType's configuration: static TrueType outlines from memory, and nothing else.
#pragma once

#define FT_CONFIG_OPTION_DISABLE_STREAM_SUPPORT
#define FT_RENDER_POOL_SIZE 8192L
#define FT_MAX_MODULES 3

#define TT_CONFIG_CMAP_FORMAT_4

// Without the subpixel options this is version 35 of the interpreter.
#define TT_CONFIG_OPTION_BYTECODE_INTERPRETER
#define TT_USE_BYTECODE_INTERPRETER
#define TT_CONFIG_OPTION_MAX_RUNNABLE_OPCODES 1000000L

// FreeType's internal headers want these sizes even without the PostScript drivers.
#define T1_MAX_SUBRS_CALLS 16
#define T1_MAX_CHARSTRINGS_OPERANDS 256
