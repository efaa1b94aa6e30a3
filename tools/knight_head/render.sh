#!/usr/bin/env bash
# Regenerates the knight's head table (data/knight_head_table.cpp) and renders it into
# docs/knight/ for looking at: the head alone and standing on the knight's base, from the back
# and the sides, from the three-quarter angles, from above, and as a wireframe.
set -euo pipefail
cd "$(dirname "$0")/../.."

cmake --preset linux >/dev/null
cmake --build --preset linux -j2 --target knight_head mesh_render
objs=build/linux/knight_head
mkdir -p "$objs" docs/knight
build/linux/tools/knight_head/knight_head data/knight_head_table.cpp "$objs"

render=build/linux/tools/mesh_render/mesh_render
head="$objs/knight_head.obj"
knight="$objs/knight_on_base.obj"
# Yaw 0 looks along +y, at the mane; 90 shows the right side; 180 faces the muzzle.
$render docs/knight/head_sides.png --views 4 --size 320 --pitch 10 "$head"
$render docs/knight/head_three_quarter.png --views 4 --size 320 --pitch 10 --yaw 45 "$head"
$render docs/knight/knight_sides.png --views 4 --size 320 --pitch 15 "$knight"
$render docs/knight/knight_three_quarter.png --views 4 --size 320 --pitch 15 --yaw 45 "$knight"
$render docs/knight/knight_above.png --views 4 --size 320 --pitch 60 --yaw 30 "$knight"
$render docs/knight/head_wire.png --views 4 --size 320 --pitch 10 --yaw 45 --wire "$head"

# mesh_render stores its pixels uncompressed; deflate them where Python is at hand.
if command -v python3 >/dev/null; then
    python3 - docs/knight/*.png <<'PY'
import struct, sys, zlib
for path in sys.argv[1:]:
    data = open(path, 'rb').read()
    chunks, pos = [], 8
    while pos < len(data):
        n = struct.unpack('>I', data[pos:pos + 4])[0]
        chunks.append((data[pos + 4:pos + 8], data[pos + 8:pos + 8 + n]))
        pos += 12 + n
    pixels = zlib.decompress(b''.join(c for t, c in chunks if t == b'IDAT'))
    def chunk(tag, body):
        return struct.pack('>I', len(body)) + tag + body + struct.pack('>I', zlib.crc32(tag + body))
    out = b'\x89PNG\r\n\x1a\n'
    for tag, body in chunks:
        if tag == b'IDAT':
            continue
        if tag == b'IEND':
            out += chunk(b'IDAT', zlib.compress(pixels, 9))
        out += chunk(tag, body)
    open(path, 'wb').write(out)
PY
fi
ls -l docs/knight/
