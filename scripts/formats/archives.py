"""Archive headers: the ZIP local file header, central directory entry and end
of central directory record (the names of the ZIP application note), and the
ustar header of tar (POSIX names)."""
from fields import bits, code, dec, hexa, record, reserved, text

ZIP_METHOD = {0: 'stored', 1: 'shrunk', 6: 'imploded', 8: 'deflated', 9: 'deflate64',
              12: 'bzip2', 14: 'lzma', 93: 'zstd', 95: 'xz', 98: 'ppmd', 99: 'AE-x'}


def dos_time(label):
    """MS-DOS time: seconds / 2 in bits 0-4, minute in 5-10, hour in 11-15."""
    return bits([dec(1, 'second/2'), dec(1, 'minute'), dec(1, 'hour')], [5, 6, 5], label)


def dos_date(label):
    """MS-DOS date: day in bits 0-4, month in 5-8, year - 1980 in 9-15."""
    return bits([dec(1, 'day'), dec(1, 'month'), dec(1, 'year-1980')], [5, 4, 7], label)


def common():
    return [dec(2, 'version needed to extract'), hexa(2, 'general purpose bit flag'),
            code(2, 'compression method', ZIP_METHOD), dos_time('last mod file time'),
            dos_date('last mod file date'), hexa(4, 'crc-32'), dec(4, 'compressed size'),
            dec(4, 'uncompressed size'), dec(2, 'file name length'),
            dec(2, 'extra field length')]


def local_header():
    return record('ZIP local file header', [hexa(4, 'local file header signature')] + common())


def central_entry():
    head = common()
    return record('ZIP central directory file header', [
        hexa(4, 'central file header signature'), hexa(2, 'version made by')] + head + [
        dec(2, 'file comment length'), dec(2, 'disk number start'),
        hexa(2, 'internal file attributes'), hexa(4, 'external file attributes'),
        dec(4, 'relative offset of local header')])


def end_of_central_directory():
    return record('ZIP end of central directory record', [
        hexa(4, 'end of central dir signature'), dec(2, 'number of this disk'),
        dec(2, 'disk with start of central directory'),
        dec(2, 'entries in central directory on this disk'),
        dec(2, 'entries in central directory'), dec(4, 'size of the central directory'),
        dec(4, 'offset of start of central directory'), dec(2, '.ZIP file comment length')])


TAR_TYPE = {ord('0'): 'regular', 0: 'regular', ord('1'): 'link', ord('2'): 'symlink',
            ord('3'): 'character', ord('4'): 'block', ord('5'): 'directory', ord('6'): 'FIFO',
            ord('7'): 'contiguous', ord('g'): 'global header', ord('x'): 'extended header',
            ord('L'): 'GNU long name', ord('K'): 'GNU long link'}


def ustar_header():
    return record('tar ustar header', [
        text(100, 'name'), text(8, 'mode'), text(8, 'uid'), text(8, 'gid'), text(12, 'size'),
        text(12, 'mtime'), text(8, 'chksum'), code(1, 'typeflag', TAR_TYPE),
        text(100, 'linkname'), text(6, 'magic'), text(2, 'version'), text(32, 'uname'),
        text(32, 'gname'), text(8, 'devmajor'), text(8, 'devminor'), text(155, 'prefix'),
        reserved(12, 'pad')])


LAYOUTS = {
    'zip-local-file-header': local_header(),
    'zip-central-directory-entry': central_entry(),
    'zip-end-of-central-directory': end_of_central_directory(),
    'tar-ustar-header': ustar_header(),
}
