"""WAV files written by Python's wave, judged by wave's own reader and file."""
import os
import re
import wave

from common import field, file_, tool, view, workdir


def write(name, channels, width, rate, frames):
    with wave.open(name, 'wb') as w:
        w.setnchannels(channels)
        w.setsampwidth(width)
        w.setframerate(rate)
        w.writeframes(bytes(frames * channels * width))


def judge(name):
    with wave.open(name, 'rb') as w:
        channels, width, rate, frames = w.getnchannels(), w.getsampwidth(), w.getframerate(), w.getnframes()
    m = re.search(r'Microsoft PCM, (\d+) bit, \S+ (\d+) Hz', tool('file', '-b', name))
    assert m and int(m.group(1)) == 8 * width and int(m.group(2)) == rate, name
    file_(name)
    view('wav-header', 0)
    field('ChunkID', 'text', 'RIFF')
    field('ChunkSize', 'num', os.path.getsize(name) - 8)
    field('Format', 'text', 'WAVE')
    field('Subchunk1ID', 'text', 'fmt')
    field('Subchunk1Size', 'num', 16)
    field('AudioFormat', 'text', 'PCM')
    field('NumChannels', 'num', channels)
    field('SampleRate', 'num', rate)
    field('ByteRate', 'num', rate * channels * width)
    field('BlockAlign', 'num', channels * width)
    field('BitsPerSample', 'num', 8 * width)
    field('Subchunk2ID', 'text', 'data')
    field('Subchunk2Size', 'num', frames * channels * width)


workdir()
write('stereo.wav', 2, 2, 22050, 100)
judge('stereo.wav')
write('mono.wav', 1, 1, 8000, 333)
judge('mono.wav')
