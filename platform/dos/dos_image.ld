/* A COM image: one segment, the code at 0x100 behind the PSP, then the
   constant and initialised data, all loaded from the file; then the zeroed
   data and the stack, which the file does not hold. */
OUTPUT_FORMAT("elf32-i386")
OUTPUT_ARCH(i386)
ENTRY(_start)

STACK_SIZE = 0x1800;

SECTIONS
{
  . = 0x100;
  .text : {
    KEEP(*(.startup))
    *(.text .text.*)
  }
  .rodata : {
    *(.rodata .rodata.*)
  }
  .init_array : {
    __init_array_start = .;
    KEEP(*(SORT(.init_array.*)))
    KEEP(*(.init_array .ctors))
    __init_array_end = .;
  }
  .data : {
    *(.data .data.*)
  }
  __image_end = .;
  .bss (NOLOAD) : {
    __bss_start = .;
    *(.bss .bss.*)
    *(COMMON)
    __bss_end = .;
  }
  . = ALIGN(16);
  __stack_bottom = .;
  . += STACK_SIZE;
  __stack_top = .;
  __memory_paragraphs = (__stack_top + 15) / 16;

  /DISCARD/ : {
    *(.comment) *(.note*) *(.eh_frame*) *(.gcc_except_table*)
  }
}

/* A push wraps SP alone at 64 KB: the stack must end below it. */
ASSERT(__stack_top <= 0xFFF0, "image, data and stack overflow the 64 KB segment")
