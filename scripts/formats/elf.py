"""ELF headers, program header and section header entries, little-endian, with
the field names and constants of the System V ABI."""
from fields import code, dec, flags, hexa, numbered, record, reserved, text

ELFCLASS = {0: 'ELFCLASSNONE', 1: 'ELFCLASS32', 2: 'ELFCLASS64'}
ELFDATA = {0: 'ELFDATANONE', 1: 'ELFDATA2LSB', 2: 'ELFDATA2MSB'}
ELFOSABI = {0: 'SYSV', 1: 'HPUX', 2: 'NETBSD', 3: 'GNU', 6: 'SOLARIS', 7: 'AIX', 8: 'IRIX',
            9: 'FREEBSD', 10: 'TRU64', 11: 'MODESTO', 12: 'OPENBSD', 64: 'ARM_AEABI', 97: 'ARM',
            255: 'STANDALONE'}
ET = {0: 'ET_NONE', 1: 'ET_REL', 2: 'ET_EXEC', 3: 'ET_DYN', 4: 'ET_CORE'}
EM = {0: 'EM_NONE', 2: 'EM_SPARC', 3: 'EM_386', 4: 'EM_68K', 8: 'EM_MIPS', 20: 'EM_PPC',
      21: 'EM_PPC64', 22: 'EM_S390', 40: 'EM_ARM', 42: 'EM_SH', 43: 'EM_SPARCV9', 50: 'EM_IA_64',
      62: 'EM_X86_64', 183: 'EM_AARCH64', 243: 'EM_RISCV', 247: 'EM_BPF', 258: 'EM_LOONGARCH'}
PT = {0: 'PT_NULL', 1: 'PT_LOAD', 2: 'PT_DYNAMIC', 3: 'PT_INTERP', 4: 'PT_NOTE', 5: 'PT_SHLIB',
      6: 'PT_PHDR', 7: 'PT_TLS', 0x6474e550: 'PT_GNU_EH_FRAME', 0x6474e551: 'PT_GNU_STACK',
      0x6474e552: 'PT_GNU_RELRO', 0x6474e553: 'PT_GNU_PROPERTY'}
# Segment permissions, bit 0 first: the letters of their names.
PF = ['X', 'W', 'R']
SHT = {0: 'SHT_NULL', 1: 'SHT_PROGBITS', 2: 'SHT_SYMTAB', 3: 'SHT_STRTAB', 4: 'SHT_RELA',
       5: 'SHT_HASH', 6: 'SHT_DYNAMIC', 7: 'SHT_NOTE', 8: 'SHT_NOBITS', 9: 'SHT_REL',
       10: 'SHT_SHLIB', 11: 'SHT_DYNSYM', 14: 'SHT_INIT_ARRAY', 15: 'SHT_FINI_ARRAY',
       16: 'SHT_PREINIT_ARRAY', 17: 'SHT_GROUP', 18: 'SHT_SYMTAB_SHNDX',
       0x6ffffff5: 'SHT_GNU_ATTRIBUTES', 0x6ffffff6: 'SHT_GNU_HASH', 0x6ffffffd: 'SHT_GNU_verdef',
       0x6ffffffe: 'SHT_GNU_verneed', 0x6fffffff: 'SHT_GNU_versym', 0x70000001: 'SHT_X86_64_UNWIND'}
# Section flags, bit 0 first: the letters readers of ELF files know them by
# (SHF_WRITE, SHF_ALLOC, SHF_EXECINSTR, -, SHF_MERGE, SHF_STRINGS,
# SHF_INFO_LINK, SHF_LINK_ORDER, SHF_OS_NONCONFORMING, SHF_GROUP, SHF_TLS,
# SHF_COMPRESSED).
SHF = ['W', 'A', 'X', '', 'M', 'S', 'I', 'L', 'O', 'G', 'T', 'C']


def ident():
    return [text(4, 'EI_MAG'), code(1, 'EI_CLASS', ELFCLASS), code(1, 'EI_DATA', ELFDATA),
            dec(1, 'EI_VERSION'), code(1, 'EI_OSABI', ELFOSABI), dec(1, 'EI_ABIVERSION'),
            reserved(7, 'EI_PAD')]


def header(label, word):
    return record(label, ident() + [
        code(2, 'e_type', ET), numbered(2, 'e_machine', EM), dec(4, 'e_version'),
        hexa(word, 'e_entry'), dec(word, 'e_phoff'), dec(word, 'e_shoff'), hexa(4, 'e_flags'),
        dec(2, 'e_ehsize'), dec(2, 'e_phentsize'), dec(2, 'e_phnum'), dec(2, 'e_shentsize'),
        dec(2, 'e_shnum'), dec(2, 'e_shstrndx')])


def program64():
    return record('Elf64_Phdr', [
        code(4, 'p_type', PT), flags(4, 'p_flags', PF), hexa(8, 'p_offset'), hexa(8, 'p_vaddr'),
        hexa(8, 'p_paddr'), hexa(8, 'p_filesz'), hexa(8, 'p_memsz'), hexa(8, 'p_align')])


def program32():
    return record('Elf32_Phdr', [
        code(4, 'p_type', PT), hexa(4, 'p_offset'), hexa(4, 'p_vaddr'), hexa(4, 'p_paddr'),
        hexa(4, 'p_filesz'), hexa(4, 'p_memsz'), flags(4, 'p_flags', PF), hexa(4, 'p_align')])


def section(label, word):
    return record(label, [
        dec(4, 'sh_name'), code(4, 'sh_type', SHT), flags(word, 'sh_flags', SHF),
        hexa(word, 'sh_addr'), hexa(word, 'sh_offset'), hexa(word, 'sh_size'), dec(4, 'sh_link'),
        dec(4, 'sh_info'), dec(word, 'sh_addralign'), hexa(word, 'sh_entsize')])


LAYOUTS = {
    'elf64-header': header('Elf64_Ehdr', 8),
    'elf32-header': header('Elf32_Ehdr', 4),
    'elf64-program-header': program64(),
    'elf32-program-header': program32(),
    'elf64-section-header': section('Elf64_Shdr', 8),
    'elf32-section-header': section('Elf32_Shdr', 4),
}
