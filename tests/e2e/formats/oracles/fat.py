"""FAT16 and FAT32 volumes made by mkfs.fat on images, judged by file."""
import re

from common import field, file_, tool, view, workdir


def report(name):
    """The values file reports for the boot sector of the image."""
    out = tool('file', '-b', name)
    values = {}
    for key, pattern in [('oem', r'OEM-ID "([^"]*)"'), ('spc', r'sectors/cluster (\d+)'),
                         ('reserved', r'reserved sectors (\d+)'), ('root', r'root entries (\d+)'),
                         ('sectors', r'sectors (\d+) \(volumes'), ('media', r'Media descriptor (0x[0-9a-f]+)'),
                         ('fatsize', r'sectors/FAT (\d+)'), ('track', r'sectors/track (\d+)'),
                         ('heads', r'heads (\d+)'), ('serial', r'serial number (0x[0-9a-f]+)'),
                         ('label', r'label: "([^"]*)"'), ('bits', r'FAT \((\d+) bit\)'), ('big', r'volumes (>)')]:
        m = re.search(pattern, out)
        if m:
            values[key] = m.group(1)
    return values


def judge(name, layout, size_field):
    r = report(name)
    file_(name)
    view(layout, 0)
    field('BS_OEMName', 'text', r['oem'])
    field('BPB_BytsPerSec', 'num', 512)
    field('BPB_Media', 'num', r['media'])
    field('BPB_SecPerTrk', 'num', r['track'])
    if 'heads' in r:
        field('BPB_NumHeads', 'num', r['heads'])
    for key, path in [('spc', 'BPB_SecPerClus'), ('reserved', 'BPB_RsvdSecCnt'), ('root', 'BPB_RootEntCnt')]:
        if key in r:
            field(path, 'num', r[key])
    field('BPB_TotSec32' if 'big' in r else 'BPB_TotSec16', 'num', r['sectors'])
    field(size_field, 'num', r['fatsize'])
    field('BS_VolID', 'num', r['serial'])
    field('BS_VolLab', 'text', r['label'].rstrip())
    field('BS_FilSysType', 'text', 'FAT%s' % r['bits'])
    field('Signature_word', 'num', 0xAA55)


workdir()
tool('mkfs.fat', '-C', '-F', '16', '-n', 'ZUBFAT16', '-i', '1234ABCD', 'fat16.img', '16384')
judge('fat16.img', 'fat16-boot-sector', 'BPB_FATSz16')
tool('mkfs.fat', '-C', '-F', '32', '-n', 'ZUBFAT32', '-i', '89ABCDEF', 'fat32.img', '65536')
judge('fat32.img', 'fat32-boot-sector', 'BPB_FATSz32')
