"""A ZIP archive made by zip, judged by Python's zipfile."""
import os
import zipfile

from common import field, file_, tool, view, workdir


def common(info, item=0):
    year, month, day, hour, minute, second = info.date_time
    field('version needed to extract', 'num', info.extract_version, item)
    field('general purpose bit flag', 'num', info.flag_bits, item)
    field('compression method', 'text', {0: 'stored', 8: 'deflated'}[info.compress_type], item)
    field('last mod file time/#0', 'num', second // 2, item)
    field('last mod file time/minute', 'num', minute, item)
    field('last mod file time/hour', 'num', hour, item)
    field('last mod file date/day', 'num', day, item)
    field('last mod file date/month', 'num', month, item)
    field('last mod file date/year-1980', 'num', year - 1980, item)
    field('crc-32', 'num', info.CRC, item)
    field('compressed size', 'num', info.compress_size, item)
    field('uncompressed size', 'num', info.file_size, item)
    field('file name length', 'num', len(info.filename.encode()), item)


workdir()
with open('notes.txt', 'w') as f:
    f.write('zub reads zip headers\n' * 40)
with open('random.bin', 'wb') as f:
    f.write(os.urandom(3000))
os.utime('notes.txt', (1700000000, 1700000000))
os.utime('random.bin', (1234567890, 1234567890))
tool('zip', '-q', '-X', 'archive.zip', 'notes.txt')
tool('zip', '-q', '-X', '-0', 'archive.zip', 'random.bin')
archive = zipfile.ZipFile('archive.zip')
infos = archive.infolist()
file_('archive.zip')
for info in infos:
    view('zip-local-file-header', info.header_offset)
    field('local file header signature', 'num', 0x04034b50)
    common(info)
    field('extra field length', 'num', 0)
offset = archive.start_dir
for info in infos:
    view('zip-central-directory-entry', offset)
    field('central file header signature', 'num', 0x02014b50)
    common(info)
    field('extra field length', 'num', len(info.extra))
    field('file comment length', 'num', len(info.comment))
    field('external file attributes', 'num', info.external_attr)
    field('relative offset of local header', 'num', info.header_offset)
    offset += 46 + len(info.filename.encode()) + len(info.extra) + len(info.comment)
view('zip-end-of-central-directory', os.path.getsize('archive.zip') - 22)
field('end of central dir signature', 'num', 0x06054b50)
field('entries in central directory', 'num', len(infos))
field('size of the central directory', 'num', offset - archive.start_dir)
field('offset of start of central directory', 'num', archive.start_dir)
