"""A GPT written by sfdisk on an image, judged by sfdisk --json and the CRC of
the header from Python's zlib."""
import json
import struct
import zlib

from common import field, file_, guidtext, tool, view, workdir

# The names the layout gives the types used here.
NAMES = {'C12A7328-F81F-11D2-BA4B-00A0C93EC93B': 'EFI System',
         '0FC63DAF-8483-4772-8E79-3D69D8477DE4': 'Linux filesystem',
         '0657FD6D-A4AB-43C4-84E5-0933C84B4F4F': 'Linux swap'}

workdir()
with open('disk.img', 'wb') as f:
    f.truncate(32 * 1024 * 1024)
tool('sfdisk', '-q', 'disk.img', input=(
    'label: gpt\nlabel-id: 3D2C1B5A-8E7F-4A6B-9C0D-1E2F3A4B5C6D\n'
    'start=2048, size=8192, type=C12A7328-F81F-11D2-BA4B-00A0C93EC93B, name="EFI system"\n'
    'start=10240, size=4096, type=0657FD6D-A4AB-43C4-84E5-0933C84B4F4F, name=swap\n'
    'start=14336, size=16384, type=0FC63DAF-8483-4772-8E79-3D69D8477DE4, '
    'uuid=11223344-5566-4778-899A-ABBCCDDEEFF0, name="root filesystem"\n'))
table = json.loads(tool('sfdisk', '--json', 'disk.img'))['partitiontable']
with open('disk.img', 'rb') as f:
    f.seek(512)
    header = bytearray(f.read(92))
crc = struct.unpack_from('<I', header, 16)[0]
header[16:20] = b'\0\0\0\0'
assert zlib.crc32(bytes(header)) == crc

file_('disk.img')
view('gpt-header', 512)
field('Signature', 'text', 'EFI PART')
field('HeaderSize', 'num', 92)
field('HeaderCRC32', 'num', crc)
field('MyLBA', 'num', 1)
field('AlternateLBA', 'num', 32 * 1024 * 2 - 1)
field('FirstUsableLBA', 'num', table['firstlba'])
field('LastUsableLBA', 'num', table['lastlba'])
field('DiskGUID', 'text', guidtext(table['id']))
field('PartitionEntryLBA', 'num', 2)
field('NumberOfPartitionEntries', 'num', 128)
field('SizeOfPartitionEntry', 'num', 128)
view('gpt-partition-entry', 1024)
for i, p in enumerate(table['partitions']):
    field('PartitionTypeGUID/#0', 'text', guidtext(p['type']), i)
    field('PartitionTypeGUID/#1', 'text', NAMES[p['type']], i)
    field('UniquePartitionGUID', 'text', guidtext(p['uuid']), i)
    field('StartingLBA', 'num', p['start'], i)
    field('EndingLBA', 'num', p['start'] + p['size'] - 1, i)
    field('PartitionName', 'text', p['name'], i)
field('PartitionTypeGUID/#1', 'text', 'unused', 3)
