"""PNG files written with Python's zlib, judged by file and by the CRC zlib
computes."""
import re
import struct
import zlib

from common import field, file_, tool, view, workdir

COLOURS = {'RGB': 'Truecolour', 'RGBA': 'Truecolour with alpha', 'grayscale': 'Greyscale'}


def chunk(kind, data):
    return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))


def write(name, width, height, colour, interlace, channels):
    ihdr = struct.pack('>IIBBBBB', width, height, 8, colour, 0, 0, interlace)
    rows = b''.join(b'\0' + bytes(i % 256 for i in range(width * channels)) for _ in range(height))
    idat = zlib.compress(rows)
    with open(name, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', ihdr) + chunk(b'IDAT', idat) + chunk(b'IEND', b''))
    return zlib.crc32(b'IHDR' + ihdr), len(idat)


def judge(name, crc, idat):
    m = re.match(r'PNG image data, (\d+) x (\d+), (\d+)-bit(?:/color)? (\S+), (\S+)', tool('file', '-b', name))
    assert m, name
    width, height, depth, colour, interlace = m.groups()
    file_(name)
    view('png-header', 0)
    for i, b in enumerate(b'\x89PNG\r\n\x1a\n'):
        field('PNG signature/%d' % i, 'num', b)
    field('Length', 'num', 13)
    field('Chunk Type', 'text', 'IHDR')
    field('Width', 'num', width)
    field('Height', 'num', height)
    field('Bit depth', 'num', depth)
    field('Colour type', 'text', COLOURS[colour])
    field('Compression method', 'text', 'deflate')
    field('Filter method', 'text', 'adaptive')
    field('Interlace method', 'text', 'Adam7' if interlace == 'interlaced' else 'none')
    field('CRC', 'num', crc)
    view('png-chunk-header', 33)
    field('Length', 'num', idat)
    field('Chunk Type', 'text', 'IDAT')
    view('png-chunk-header', 33 + 12 + idat)
    field('Length', 'num', 0)
    field('Chunk Type', 'text', 'IEND')


workdir()
judge('rgb.png', *write('rgb.png', 3, 2, 2, 0, 3))
judge('rgba.png', *write('rgba.png', 300, 700, 6, 1, 4))
