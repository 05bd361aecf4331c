"""ELF files from gcc (64-bit) and from as and ld (32-bit), judged by readelf."""
import re

from common import field, file_, tool, view, workdir

MACHINES = {'Advanced Micro Devices X86-64': (62, 'EM_X86_64'), 'Intel 80386': (3, 'EM_386')}
SECTION_TYPES = {'VERSYM': 'SHT_GNU_versym', 'VERNEED': 'SHT_GNU_verneed', 'VERDEF': 'SHT_GNU_verdef'}


def header(name, layout):
    out = tool('readelf', '-h', '-W', name)
    h = dict(re.findall(r'^\s+([^:]+):\s+(.*)$', out, re.M))
    view(layout, 0)
    field('EI_MAG', 'text', '.ELF')
    field('EI_CLASS', 'text', 'ELFCLASS' + h['Class'][3:])
    field('EI_DATA', 'text', 'ELFDATA2LSB' if 'little endian' in h['Data'] else 'ELFDATA2MSB')
    field('EI_OSABI', 'text', 'SYSV' if h['OS/ABI'] == 'UNIX - System V' else h['OS/ABI'])
    field('e_type', 'text', 'ET_' + h['Type'].split()[0])
    number, name_ = MACHINES[h['Machine']]
    field('e_machine/#0', 'num', number)
    field('e_machine/#1', 'text', name_)
    field('e_entry', 'num', h['Entry point address'])
    first = lambda key: h[key].split()[0]
    field('e_phoff', 'num', first('Start of program headers'))
    field('e_shoff', 'num', first('Start of section headers'))
    field('e_flags', 'num', h['Flags'].split(',')[0])
    for path, key in [('e_ehsize', 'Size of this header'), ('e_phentsize', 'Size of program headers'),
                      ('e_phnum', 'Number of program headers'), ('e_shentsize', 'Size of section headers'),
                      ('e_shnum', 'Number of section headers'),
                      ('e_shstrndx', 'Section header string table index')]:
        field(path, 'num', first(key))
    return int(first('Start of program headers')), int(first('Start of section headers'))


def programs(name, layout, phoff):
    out = tool('readelf', '-l', '-W', name)
    view(layout, phoff)
    rows = re.findall(r'^  ([A-Z_]+)\s+(0x[0-9a-f]+) (0x[0-9a-f]+) (0x[0-9a-f]+) (0x[0-9a-f]+) (0x[0-9a-f]+) '
                      r'([RWE ]{3}) (0x[0-9a-f]+)$', out, re.M)
    assert rows, out
    for i, (kind, offset, vaddr, paddr, filesz, memsz, flg, align) in enumerate(rows):
        field('p_type', 'text', 'PT_' + kind, i)
        for path, value in [('p_offset', offset), ('p_vaddr', vaddr), ('p_paddr', paddr),
                            ('p_filesz', filesz), ('p_memsz', memsz), ('p_align', align)]:
            field(path, 'num', value, i)
        field('p_flags', 'letters', flg.replace('E', 'X'), i)


def sections(name, layout, shoff):
    out = tool('readelf', '-S', '-W', name)
    view(layout, shoff)
    rows = re.findall(r'^\s+\[\s*(\d+)\] (\S+)\s+(\S+)\s+([0-9a-f]+) ([0-9a-f]+) ([0-9a-f]+) ([0-9a-f]+) '
                      r'([A-Za-z]*)\s+(\d+)\s+(\d+)\s+(\d+)$', out, re.M)
    assert rows, out
    for nr, _, kind, addr, off, size, es, flg, lk, inf, al in rows:
        i = int(nr)
        field('sh_type', 'text', SECTION_TYPES.get(kind, 'SHT_' + kind), i)
        for path, value in [('sh_addr', addr), ('sh_offset', off), ('sh_size', size), ('sh_entsize', es)]:
            field(path, 'num', int(value, 16), i)
        for path, value in [('sh_link', lk), ('sh_info', inf), ('sh_addralign', al)]:
            field(path, 'num', value, i)
        field('sh_flags', 'letters', flg, i)


def judge(name, bits):
    file_(name)
    phoff, shoff = header(name, 'elf%d-header' % bits)
    programs(name, 'elf%d-program-header' % bits, phoff)
    sections(name, 'elf%d-section-header' % bits, shoff)


workdir()
with open('hello.c', 'w') as f:
    f.write('#include <stdio.h>\nint counter = 3;\nint main(void) { puts("hello"); return counter; }\n')
tool('gcc', '-O1', '-o', 'hello64', 'hello.c')
judge('hello64', 64)
with open('start.s', 'w') as f:
    f.write('.globl _start\n.text\n_start:\n movl $1, %eax\n xorl %ebx, %ebx\n int $0x80\n'
            '.data\nvalue: .long 42\n.bss\n.lcomm buffer, 64\n')
tool('as', '--32', '-o', 'start.o', 'start.s')
tool('ld', '-m', 'elf_i386', '-o', 'start32', 'start.o')
judge('start32', 32)
