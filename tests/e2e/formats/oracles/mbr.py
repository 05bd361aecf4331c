"""A DOS partition table written by sfdisk on an image, judged by sfdisk --json."""
import json

from common import field, file_, tool, view, workdir

# The names the layout gives the types used here.
NAMES = {'83': 'Linux', '82': 'Linux swap', 'c': 'W95 FAT32 (LBA)'}

workdir()
with open('disk.img', 'wb') as f:
    f.truncate(16 * 1024 * 1024)
tool('sfdisk', '-q', 'disk.img', input='label: dos\nlabel-id: 0x5a1b2c3d\n'
     'start=2048, size=4096, type=83, bootable\nstart=6144, size=2048, type=82\n'
     'start=8192, size=16384, type=c\n')
table = json.loads(tool('sfdisk', '--json', 'disk.img'))['partitiontable']
parts = table['partitions']
assert len(parts) == 3, table


def entry(prefix, p, i):
    item = 0 if prefix else i
    field(prefix + 'status', 'text', 'active' if p.get('bootable') else 'inactive', item)
    field(prefix + 'partition type/#0', 'num', int(p['type'], 16), item)
    field(prefix + 'partition type/#1', 'text', NAMES[p['type']], item)
    field(prefix + 'first LBA', 'num', p['start'], item)
    field(prefix + 'number of sectors', 'num', p['size'], item)


file_('disk.img')
view('mbr', 0)
field('disk signature', 'num', table['id'])
field('boot signature', 'num', 0xAA55)
for i, p in enumerate(parts):
    entry('partition table/%d/' % i, p, i)
field('partition table/3/partition type/#1', 'text', 'Empty')
field('partition table/3/number of sectors', 'num', 0)
view('mbr-partition-entry', 446)
for i, p in enumerate(parts):
    entry('', p, i)
