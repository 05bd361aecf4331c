"""Image and sound headers: PNG (big-endian, the names of the PNG standard),
BMP file and info headers (the Windows names), the canonical WAV header."""
from fields import code, dec, hexa, hexbytes, record, signed, text

PNG_COLOUR = {0: 'Greyscale', 2: 'Truecolour', 3: 'Indexed-colour', 4: 'Greyscale with alpha',
              6: 'Truecolour with alpha'}
PNG_COMPRESSION = {0: 'deflate'}
PNG_FILTER = {0: 'adaptive'}
PNG_INTERLACE = {0: 'none', 1: 'Adam7'}


def chunk_header():
    return [dec(4, 'Length', big=True), text(4, 'Chunk Type')]


def png_header():
    """The signature and the IHDR chunk that must follow it."""
    return record('PNG signature and IHDR', [hexbytes(8, 'PNG signature')] + chunk_header() + [
        dec(4, 'Width', big=True), dec(4, 'Height', big=True), dec(1, 'Bit depth'),
        code(1, 'Colour type', PNG_COLOUR), code(1, 'Compression method', PNG_COMPRESSION),
        code(1, 'Filter method', PNG_FILTER), code(1, 'Interlace method', PNG_INTERLACE),
        hexa(4, 'CRC', big=True)])


BI_COMPRESSION = {0: 'BI_RGB', 1: 'BI_RLE8', 2: 'BI_RLE4', 3: 'BI_BITFIELDS', 4: 'BI_JPEG',
                  5: 'BI_PNG', 6: 'BI_ALPHABITFIELDS', 11: 'BI_CMYK', 12: 'BI_CMYKRLE8',
                  13: 'BI_CMYKRLE4'}


def bmp_headers():
    """BITMAPFILEHEADER and the BITMAPINFOHEADER after it."""
    return record('BMP headers', [
        text(2, 'bfType'), dec(4, 'bfSize'), dec(2, 'bfReserved1'), dec(2, 'bfReserved2'),
        dec(4, 'bfOffBits'), dec(4, 'biSize'), signed(4, 'biWidth'), signed(4, 'biHeight'),
        dec(2, 'biPlanes'), dec(2, 'biBitCount'), code(4, 'biCompression', BI_COMPRESSION),
        dec(4, 'biSizeImage'), signed(4, 'biXPelsPerMeter'), signed(4, 'biYPelsPerMeter'),
        dec(4, 'biClrUsed'), dec(4, 'biClrImportant')])


WAVE_FORMAT = {1: 'PCM', 2: 'ADPCM', 3: 'IEEE float', 6: 'A-law', 7: 'mu-law',
               0xfffe: 'extensible'}


def wav_header():
    """The RIFF header, the fmt chunk of PCM and the data chunk's header."""
    return record('WAV header', [
        text(4, 'ChunkID'), dec(4, 'ChunkSize'), text(4, 'Format'), text(4, 'Subchunk1ID'),
        dec(4, 'Subchunk1Size'), code(2, 'AudioFormat', WAVE_FORMAT), dec(2, 'NumChannels'),
        dec(4, 'SampleRate'), dec(4, 'ByteRate'), dec(2, 'BlockAlign'), dec(2, 'BitsPerSample'),
        text(4, 'Subchunk2ID'), dec(4, 'Subchunk2Size')])


LAYOUTS = {
    'png-header': png_header(),
    'png-chunk-header': record('PNG chunk header', chunk_header()),
    'bmp-headers': bmp_headers(),
    'wav-header': wav_header(),
}
