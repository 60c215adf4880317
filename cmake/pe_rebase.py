"""Copies a 32-bit PE image with a new preferred base: every base relocation applied for it.

A DLL that cannot load at its preferred base is relocated at every start, which writes to most
of its pages; one that loads where it was built for is mapped and its pages read as used.
usage: pe_rebase.py SOURCE DESTINATION BASE
"""
import struct
import sys

IMAGE_REL_BASED_ABSOLUTE = 0
IMAGE_REL_BASED_HIGHLOW = 3


def rebase(image, new_base):
    pe = struct.unpack_from('<I', image, 0x3C)[0]
    if image[pe:pe + 4] != b'PE\0\0':
        raise ValueError('not a PE image')
    section_count = struct.unpack_from('<H', image, pe + 6)[0]
    optional_size = struct.unpack_from('<H', image, pe + 20)[0]
    optional = pe + 24
    if struct.unpack_from('<H', image, optional)[0] != 0x10B:
        raise ValueError('not a 32-bit image')
    old_base = struct.unpack_from('<I', image, optional + 28)[0]
    reloc_rva, reloc_size = struct.unpack_from('<II', image, optional + 96 + 5 * 8)
    sections = []
    for i in range(section_count):
        header = optional + optional_size + i * 40
        virtual_size, rva, raw_size, raw_offset = struct.unpack_from('<IIII', image, header + 8)
        sections.append((rva, max(virtual_size, raw_size), raw_offset, raw_size))

    def file_offset(rva):
        for start, size, raw_offset, raw_size in sections:
            if start <= rva < start + size:
                if rva - start + 4 > raw_size:
                    raise ValueError('relocation at %#x outside the file' % rva)
                return raw_offset + rva - start
        raise ValueError('relocation at %#x in no section' % rva)

    delta = (new_base - old_base) & 0xFFFFFFFF
    pos = file_offset(reloc_rva) if reloc_size else 0
    end = pos + reloc_size
    while pos < end:
        page, block_size = struct.unpack_from('<II', image, pos)
        if block_size < 8:
            break
        for k in range((block_size - 8) // 2):
            entry = struct.unpack_from('<H', image, pos + 8 + 2 * k)[0]
            kind, offset = entry >> 12, entry & 0xFFF
            if kind == IMAGE_REL_BASED_HIGHLOW:
                at = file_offset(page + offset)
                value = struct.unpack_from('<I', image, at)[0]
                struct.pack_into('<I', image, at, (value + delta) & 0xFFFFFFFF)
            elif kind != IMAGE_REL_BASED_ABSOLUTE:
                raise ValueError('relocation type %d' % kind)
        pos += block_size
    struct.pack_into('<I', image, optional + 28, new_base)


if __name__ == '__main__':
    source, destination, base = sys.argv[1], sys.argv[2], int(sys.argv[3], 0)
    with open(source, 'rb') as f:
        image = bytearray(f.read())
    rebase(image, base)
    with open(destination, 'wb') as f:
        f.write(image)
