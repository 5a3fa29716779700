#!/usr/bin/env python3
"""Makes the page's folder for any static host out of emscripten's output.

  pack_web.py BUILT_FOLDER ICON_FOLDER OUT_FOLDER

BUILT_FOLDER holds index.html, index.js, index.wasm and index.data as the linker wrote them,
and audio-worklet.js, the page's audio output on the browser's audio thread;
ICON_FOLDER the game's icons (zandor-velmarch-SIZE.png). OUT_FOLDER gets:
- the runtime, the program and the data packed with gzip (the page unpacks them), so that a
  plain host sends little; the data arranged first so that gzip finds more (see arranged_data);
- the runtime, the program, the data and the audio worklet under names that carry a hash of
  their contents,
  written into index.html, so that no cache ever pairs files of two builds;
- .gz and .br beside each file, for servers that send those to browsers that take them (the
  packed files' siblings hold them unpacked, which such a server's encoding then carries);
- each of those four also as a script that hands its bytes to the page (index-wasm.HASH.js),
  for a frame sandboxed without allow-same-origin, whose page has no origin of its own: a plain
  host's files reach it only as scripts, which a browser loads from anywhere;
- a web app manifest with the icons, and a service worker that keeps this build's files for
  playing offline and drops an earlier build's.
The output depends only on the input: the same build gives the same bytes.
"""

import base64
import gzip
import hashlib
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import zlib

ICON_NAME = "zandor-velmarch-%d.png"
FAVICON_SIZE = 32
MANIFEST_ICON_SIZES = (64, 128, 256)
HASH_LENGTH = 12
# The full-screen pictures' rows: 640 palette indices.
SCREEN_ROW = 640
WAVE_HEADER = 44
# Opens the arranged data, which the page tells so from the data as built (a BMP's "BM" first).
ARRANGED_MARK = b"ZVA1"


def gzipped(data):
    return gzip.compress(data, compresslevel=9, mtime=0)


def brotli(data):
    run = subprocess.run(["brotli", "-c", "-q", "11"], input=data, stdout=subprocess.PIPE,
                         check=True)
    return run.stdout


def recompressed_png(picture):
    """The same PNG with its image data deflated at the highest level (the icons come stored)."""
    signature, at, chunks, idat = picture[:8], 8, [], b""
    while at < len(picture):
        length, kind = struct.unpack(">I4s", picture[at:at + 8])
        body = picture[at + 8:at + 8 + length]
        at += 12 + length
        if kind == b"IDAT":
            idat += body
            if not any(k == b"IDAT" for k, _ in chunks):
                chunks.append((kind, None))
        else:
            chunks.append((kind, body))
    out = [signature]
    for kind, body in chunks:
        if body is None:
            body = zlib.compress(zlib.decompress(idat), 9)
        out.append(struct.pack(">I4s", len(body), kind) + body +
                   struct.pack(">I", zlib.crc32(kind + body)))
    return b"".join(out)


def package_files(runtime):
    """The data file's table of contents, as the file packager wrote it into the runtime."""
    found = re.search(rb'"files":(\[[^\]]*\])', runtime)
    if not found:
        raise SystemExit("pack_web: index.js has no list of the data file's contents")
    return json.loads(found.group(1))


def screen_rows(data, entry):
    """(first byte, bytes per row, rows) of an 8-bit BMP as wide as the screen, else None."""
    start, end = entry["start"], entry["end"]
    if not entry["filename"].endswith(".bmp") or end - start < 30 or data[start:start + 2] != b"BM":
        return None
    offset, = struct.unpack_from("<I", data, start + 10)
    width, height = struct.unpack_from("<ii", data, start + 18)
    bits, = struct.unpack_from("<H", data, start + 28)
    row = (width * bits + 31) // 32 * 4
    if bits != 8 or row != SCREEN_ROW or start + offset + row * abs(height) > end:
        return None
    return (start + offset, row, abs(height))


def sample_run(data, entry):
    """(first, end) of an 8-bit wave file's samples, else None."""
    start, end = entry["start"], entry["end"]
    if not entry["filename"].endswith(".wav") or end - start <= WAVE_HEADER:
        return None
    if data[start:start + 4] != b"RIFF" or struct.unpack_from("<H", data, start + 34)[0] != 8:
        return None
    return (start + WAVE_HEADER, end)


def arranged_data(data, runtime):
    """The data file rearranged so that gzip, which looks back only 32 KB, finds its repeats.

    The full-screen pictures share their stars and frames, but each is 300 KB, so gzip sees
    none of one picture from the next: their rows go last, interleaved (row 0 of each, then row
    1 of each, ...). The sounds are smooth waves whose steps repeat more than their values: each
    sample is stored as its difference from the one before. What is left stays in its place.
    The page undoes it (unpackData in the page): after ARRANGED_MARK, a little JSON header names
    the picture rows and the sound runs, then the bytes follow.
    """
    entries = package_files(runtime)
    pictures = sorted(filter(None, (screen_rows(data, e) for e in entries)))
    sounds = sorted(filter(None, (sample_run(data, e) for e in entries)))
    stepped = bytearray(data)
    for first, end in sounds:
        run = data[first:end]
        stepped[first + 1:end] = bytes((b - a) & 0xFF for a, b in zip(run, run[1:]))
    body, at = [], 0
    for first, row, rows in pictures:
        body.append(stepped[at:first])
        at = first + row * rows
    body.append(stepped[at:])
    for line in range(max((rows for _, _, rows in pictures), default=0)):
        for first, row, rows in pictures:
            if line < rows:
                body.append(stepped[first + line * row:first + (line + 1) * row])
    layout = json.dumps({"size": len(data), "rows": pictures, "steps": sounds},
                        separators=(",", ":")).encode()
    return ARRANGED_MARK + struct.pack("<I", len(layout)) + layout + b"".join(body)


def restored_data(arranged):
    """The page's unpacking, again: the build checks that it gives back the data exactly."""
    head = len(ARRANGED_MARK) + 4
    length, = struct.unpack_from("<I", arranged, len(ARRANGED_MARK))
    layout = json.loads(arranged[head:head + length])
    body = memoryview(arranged)[head + length:]
    out, at, place = bytearray(layout["size"]), 0, 0
    for first, row, rows in layout["rows"]:
        out[place:first] = body[at:at + first - place]
        at, place = at + first - place, first + row * rows
    out[place:] = body[at:at + len(out) - place]
    at += len(out) - place
    for line in range(max((rows for _, _, rows in layout["rows"]), default=0)):
        for first, row, rows in layout["rows"]:
            if line < rows:
                out[first + line * row:first + (line + 1) * row] = body[at:at + row]
                at += row
    for first, end in layout["steps"]:
        for i in range(first + 1, end):
            out[i] = (out[i] + out[i - 1]) & 0xFF
    return bytes(out)


def hashed_name(stem, extension, data):
    return "%s.%s.%s" % (stem, hashlib.sha256(data).hexdigest()[:HASH_LENGTH], extension)


def write(folder, name, data):
    with open(os.path.join(folder, name), "wb") as out:
        out.write(data)


def write_with_siblings(folder, name, data, served=None):
    """Writes data as name, with name.gz and name.br of what a server should send for it: the
    smallest of the bodies in served (each of which the page takes), else of data itself."""
    write(folder, name, data)
    bodies = [data] if served is None else served
    write(folder, name + ".gz", min((gzipped(body) for body in bodies), key=len))
    write(folder, name + ".br", min((brotli(body) for body in bodies), key=len))


def as_script(kind, data):
    """A script that hands data, base64 in a string, to the page's zandorTake(kind, text)."""
    text = base64.b64encode(data).decode("ascii")
    return ("zandorTake(%s, \"%s\");\n" % (json.dumps(kind), text)).encode("ascii")


def page_html(shell, files, icon, sizes):
    # The shell names the files by their build names; the hashed ones replace them. Their sizes,
    # in each form a host may send them, measure the loading's progress.
    html = shell
    for mark, value in (("files", files), ("sizes", sizes)):
        marked = re.compile(r"/\*%s\*/.*?/\*end\*/" % mark, re.S)
        if not marked.search(html):
            raise SystemExit("pack_web: index.html has no %s to fill in" % mark)
        html = marked.sub(lambda _: "/*%s*/" % mark + json.dumps(value, sort_keys=True) +
                          "/*end*/", html, count=1)
    # The linker's own script tag stays commented out: the page loads the runtime itself.
    html = re.sub(r"<!-- The build loads the runtime above.*?-->\n?", "", html, flags=re.S)
    return html.replace('href="icon-%d.png"' % FAVICON_SIZE, 'href="%s"' % icon)


def manifest(icons):
    return json.dumps({
        "name": "Zandor: Velmarch",
        "short_name": "Zandor",
        "description": "An arcade space shooter.",
        "start_url": "./",
        "scope": "./",
        "display": "fullscreen",
        "orientation": "landscape",
        "background_color": "#02020a",
        "theme_color": "#02020a",
        "icons": [{"src": name, "sizes": "%dx%d" % (size, size), "type": "image/png",
                   "purpose": "any"} for size, name in icons],
    }, indent=2).encode() + b"\n"


def service_worker(build, cached):
    return ("""// Keeps this build's files for playing offline. The page itself is asked of the network
// first, so that a new build is seen at once; every other file carries its contents' hash in its
// name and is taken from the cache. A new build's worker drops the earlier build's files.
'use strict';
const CACHE = 'zandor-velmarch-%s';
const FILES = %s;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES))
      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(names
      .filter((name) => name.startsWith('zandor-velmarch-') && name !== CACHE)
      .map((name) => caches.delete(name)))).then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) {
    return;
  }
  if (request.mode === 'navigate') {
    event.respondWith(fetch(request).catch(() =>
        caches.match(request, {ignoreSearch: true})
            .then((page) => page || caches.match('./'))));
    return;
  }
  event.respondWith(caches.match(request).then((kept) => kept || fetch(request)));
});
""" % (build, json.dumps(cached))).encode()


def main(argv):
    if len(argv) != 4:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    built, icon_folder, out = argv[1:]

    def read(name):
        with open(os.path.join(built, name), "rb") as source:
            return source.read()

    shell = read("index.html").decode("utf-8")
    runtime, program, data = read("index.js"), read("index.wasm"), read("index.data")
    worklet = read("audio-worklet.js")
    arranged = arranged_data(data, runtime)
    if restored_data(arranged) != data:
        raise SystemExit("pack_web: the arranged data would not unpack to the data")
    packed = {"js": gzipped(runtime), "wasm": gzipped(program), "data": gzipped(arranged)}

    if os.path.isdir(out):
        shutil.rmtree(out)
    os.makedirs(out)
    files = {
        "js": hashed_name("index", "js", packed["js"]),
        "wasm": hashed_name("index", "wasm", packed["wasm"]),
        "data": hashed_name("index", "data", packed["data"]),
        "worklet": hashed_name("audio-worklet", "js", worklet),
    }
    write_with_siblings(out, files["js"], packed["js"], served=[runtime])
    write_with_siblings(out, files["wasm"], packed["wasm"], served=[program])
    write_with_siblings(out, files["data"], packed["data"], served=[arranged, data])
    write_with_siblings(out, files["worklet"], worklet)
    bodies = {"js": packed["js"], "wasm": packed["wasm"], "data": packed["data"], "worklet": worklet}
    scripts = {}
    for kind in ("js", "wasm", "data", "worklet"):
        script = as_script(kind, bodies[kind])
        scripts[kind] = hashed_name("index-" + kind, "js", script)
        write_with_siblings(out, scripts[kind], script)
    files["scripts"] = scripts

    icons = []
    for size in sorted(set(MANIFEST_ICON_SIZES + (FAVICON_SIZE,))):
        with open(os.path.join(icon_folder, ICON_NAME % size), "rb") as source:
            picture = recompressed_png(source.read())
        name = hashed_name("icon-%d" % size, "png", picture)
        write(out, name, picture)
        icons.append((size, name))
    favicon = dict(icons)[FAVICON_SIZE]
    manifest_icons = [(size, name) for size, name in icons if size in MANIFEST_ICON_SIZES]
    write_with_siblings(out, "manifest.webmanifest", manifest(manifest_icons))

    sizes = {
        "js": {"packed": len(packed["js"]), "plain": len(runtime)},
        "wasm": {"packed": len(packed["wasm"]), "plain": len(program)},
        "data": {"packed": len(packed["data"]), "arranged": len(arranged), "plain": len(data)},
    }
    html = page_html(shell, files, favicon, sizes).encode("utf-8")
    write_with_siblings(out, "index.html", html)

    build = hashlib.sha256(html).hexdigest()[:HASH_LENGTH]
    cached = ["./", "manifest.webmanifest"] + [name for _, name in icons] + \
        [files["js"], files["wasm"], files["data"], files["worklet"]]
    write_with_siblings(out, "service-worker.js", service_worker(build, cached))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
