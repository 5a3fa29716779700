#!/usr/bin/env python3
"""Checks a screenshot of the X screen, or the audio SDL wrote to disk, against the game's own
data files. Every check prints one line and exits 0 when it holds, 1 when it does not.

  screen_check.py picture SHOT.ppm DATA PICTURE.bmp [LEFT TOP RIGHT BOTTOM]...
      the whole game screen shows the picture through its own palette, but for the rectangles
      given, which the game draws over
  screen_check.py text SHOT.ppm DATA PEN_X PEN_Y TEXT
      the status line's text stands at the pen, drawn with the glyphs of Text.bmp
  screen_check.py banner SHOT.ppm DATA
      the pause banner stands at its place
  screen_check.py no-banner SHOT.ppm DATA
      the pause banner is not there
  screen_check.py scanner SHOT.ppm DATA
      extended play's scanner stands in the ground band: its rim, the view marked, the ship's
      dot and raiders' dots
  screen_check.py no-scanner SHOT.ppm DATA
      no scanner is there
  screen_check.py differs SHOT.ppm DATA PICTURE.bmp [LEFT TOP RIGHT BOTTOM]...
      the game screen no longer shows the picture, the rectangles given left out as for picture
  screen_check.py sound AUDIO.raw DATA [GAME.log]
      the laser's samples were played into the audio stream, read in the format that SDL's
      disk driver names in the game's log (else the game's own)
  screen_check.py music AUDIO.raw DATA MUSIC.wav [GAME.log]
      a stretch of the piece of music was played into the audio stream as the file has it,
      read as the sound check reads it
  screen_check.py point SCREEN_WIDTH SCREEN_HEIGHT X Y
      prints where the game pixel (X, Y) is on the X screen

The game's 640x480 picture is shown scaled by a whole number and centred on the screen; each
game pixel is sampled at the centre of its square.
"""

import os
import re
import struct
import sys

GAME_WIDTH = 640
GAME_HEIGHT = 480
TRANSPARENT = 215
GLYPH_WIDTH = 19
GLYPH_HEIGHT = 30
# Where Text.bmp holds the glyphs: digits from (1, 1), letters from (1, 32), cells 1 px apart.
GLYPH_ORIGIN = (1, 1)
# The pause banner: its rectangle in Sprites.bmp, and its bottom-centre anchor on the screen.
BANNER_SOURCE = (625, 1, 128, 51)
BANNER_ANCHOR = (320, 200)
# The game's own sound: 8-bit mono at this rate; a device in another format keeps each of its
# samples within this many 8-bit steps of rounding.
GAME_RATE = 22050
CONVERSION_SLACK = 2
# The palette of play, set from the backdrop's picture.
PLAY_PALETTE = "BackGround.bmp"
# Shares of pixels that must match: a whole picture is shown exactly; sprites and text are drawn
# over a moving world, so a little room is left there.
PICTURE_ENOUGH = 0.999
SPRITE_ENOUGH = 0.98
# The scanner: the strip inside its one-pixel rim, and its colours in the play palette.
SCANNER_STRIP = (160, 458, 480, 474)
SCANNER_RIM = 153
SCANNER_VIEW = 19
SCANNER_SHIP = 61
SCANNER_RAIDER = 124
# Whole pictures are sampled on a grid of this step, which keeps polling quick.
PICTURE_STEP = 2


class Bitmap:
    """An 8-bit palette .bmp: indices by (x, y) from the top, and the 256 colours."""

    def __init__(self, path):
        with open(path, "rb") as f:
            data = f.read()
        if data[:2] != b"BM":
            raise ValueError(path + " is not a .bmp file")
        offset = struct.unpack_from("<I", data, 10)[0]
        header_size, self.width, self.height = struct.unpack_from("<Iii", data, 14)
        colours_used = struct.unpack_from("<I", data, 46)[0] or 256
        table = 14 + header_size
        self.palette = [
            (data[table + 4 * i + 2], data[table + 4 * i + 1], data[table + 4 * i])
            if i < colours_used else (0, 0, 0)
            for i in range(256)
        ]
        self.stride = (self.width + 3) & ~3
        self.rows = data[offset:offset + self.stride * self.height]

    def index(self, x, y):
        return self.rows[(self.height - 1 - y) * self.stride + x]


class Mapping:
    """Where the game's pixels lie on a screen of the given size."""

    def __init__(self, width, height):
        self.scale = max(1, min(width // GAME_WIDTH, height // GAME_HEIGHT))
        self.left = (width - GAME_WIDTH * self.scale) // 2
        self.top = (height - GAME_HEIGHT * self.scale) // 2

    def screen(self, x, y):
        """The centre of game pixel (x, y)."""
        return (self.left + x * self.scale + self.scale // 2,
                self.top + y * self.scale + self.scale // 2)


class Screenshot:
    """A binary PPM of the X screen, read as the game's 640x480 pixels."""

    def __init__(self, path):
        with open(path, "rb") as f:
            data = f.read()
        fields = []
        at = 0
        while len(fields) < 4:
            while data[at:at + 1].isspace():
                at += 1
            if data[at:at + 1] == b"#":
                at = data.index(b"\n", at)
                continue
            end = at
            while not data[end:end + 1].isspace():
                end += 1
            fields.append(data[at:end])
            at = end
        if fields[0] != b"P6" or int(fields[3]) != 255:
            raise ValueError(path + " is not an 8-bit binary PPM")
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = data[at + 1:]
        self.mapping = Mapping(self.width, self.height)

    def colour(self, x, y):
        sx, sy = self.mapping.screen(x, y)
        at = 3 * (sy * self.width + sx)
        return tuple(self.pixels[at:at + 3])


def share(pairs):
    """The share of (shown, expected) colour pairs that agree, and their number."""
    pairs = list(pairs)
    if not pairs:
        return 0.0, 0
    return sum(1 for shown, expected in pairs if shown == expected) / len(pairs), len(pairs)


def picture_pairs(shot, picture, left_out=()):
    for y in range(0, min(picture.height, GAME_HEIGHT), PICTURE_STEP):
        for x in range(0, min(picture.width, GAME_WIDTH), PICTURE_STEP):
            if any(r[0] <= x < r[2] and r[1] <= y < r[3] for r in left_out):
                continue
            yield shot.colour(x, y), picture.palette[picture.index(x, y)]


def sprite_pairs(shot, source, palette, sx, sy, width, height, left, top):
    """The opaque pixels of a colour-keyed rectangle of source drawn with its corner at (left, top)."""
    for y in range(height):
        for x in range(width):
            index = source.index(sx + x, sy + y)
            if index != TRANSPARENT and 0 <= left + x < GAME_WIDTH and 0 <= top + y < GAME_HEIGHT:
                yield shot.colour(left + x, top + y), palette[index]


def glyph_corner(char):
    x0, y0 = GLYPH_ORIGIN
    if char.isdigit():
        return x0 + int(char) * (GLYPH_WIDTH + 1), y0
    return x0 + (ord(char.upper()) - ord("A")) * (GLYPH_WIDTH + 1), y0 + GLYPH_HEIGHT + 1


def text_pairs(shot, data, pen_x, pen_y, text):
    font = Bitmap(os.path.join(data, "Text.bmp"))
    palette = Bitmap(os.path.join(data, PLAY_PALETTE)).palette
    top = pen_y - GLYPH_HEIGHT + 1
    for char in text:
        if char.isalnum():
            sx, sy = glyph_corner(char)
            yield from sprite_pairs(shot, font, palette, sx, sy, GLYPH_WIDTH, GLYPH_HEIGHT,
                                    pen_x, top)
        pen_x += GLYPH_WIDTH


def banner_pairs(shot, data):
    sprites = Bitmap(os.path.join(data, "Sprites.bmp"))
    palette = Bitmap(os.path.join(data, PLAY_PALETTE)).palette
    sx, sy, width, height = BANNER_SOURCE
    left = BANNER_ANCHOR[0] - width // 2
    top = BANNER_ANCHOR[1] - height + 1
    yield from sprite_pairs(shot, sprites, palette, sx, sy, width, height, left, top)


def scanner_rim_pairs(shot, data):
    palette = Bitmap(os.path.join(data, PLAY_PALETTE)).palette
    left, top, right, bottom = SCANNER_STRIP
    for x in range(left - 1, right + 1):
        for y in (top - 1, bottom):
            yield shot.colour(x, y), palette[SCANNER_RIM]
    for y in range(top, bottom):
        for x in (left - 1, right):
            yield shot.colour(x, y), palette[SCANNER_RIM]


def scanner_colours(shot, data):
    """How many pixels of the strip show the view's, the ship's and the raiders' colours."""
    palette = Bitmap(os.path.join(data, PLAY_PALETTE)).palette
    left, top, right, bottom = SCANNER_STRIP
    shown = [shot.colour(x, y) for y in range(top, bottom) for x in range(left, right)]
    return tuple(shown.count(palette[index])
                 for index in (SCANNER_VIEW, SCANNER_SHIP, SCANNER_RAIDER))


def laser_samples(path):
    """The data chunk of the wave file: the laser's, or a piece of music's."""
    with open(path, "rb") as f:
        data = f.read()
    at = 12
    while at + 8 <= len(data):
        chunk_id, size = data[at:at + 4], struct.unpack_from("<I", data, at + 4)[0]
        if chunk_id == b"data":
            return data[at + 8:at + 8 + size]
        at += 8 + size + (size & 1)
    raise ValueError(path + " has no data chunk")


def device_format(log_path):
    """The format SDL's disk driver wrote: SDL3 names it in its log line ("format=S16LE
    channels=2 freq=44100"); SDL2 writes the game's own, 8-bit mono at 22050 Hz, and says nothing."""
    sample, channels, rate = "U8", 1, GAME_RATE
    if log_path:
        with open(log_path, errors="replace") as f:
            for line in f:
                m = re.search(r"format=(?:SDL_AUDIO_)?(\w+) channels=(\d+) freq=(\d+)", line)
                if m:
                    sample, channels, rate = m.group(1), int(m.group(2)), int(m.group(3))
    return sample, channels, rate


# Each sample format of the disk driver: its struct code and its full scale.
SAMPLE_FORMATS = {"U8": ("B", None), "S8": ("b", 128), "S16LE": ("h", 32768),
                  "S16": ("h", 32768), "S32LE": ("i", 2 ** 31), "S32": ("i", 2 ** 31),
                  "F32LE": ("f", 1.0), "F32": ("f", 1.0)}


def as_game_samples(audio, sample, channels, rate, phase):
    """The audio's first channel at the game's rate from the given frame on, as 8-bit values."""
    code, scale = SAMPLE_FORMATS[sample]
    values = struct.unpack("<%d%s" % (len(audio) // struct.calcsize(code), code),
                           audio[:len(audio) - len(audio) % struct.calcsize(code)])
    step = max(1, rate // GAME_RATE) * channels
    picked = values[phase * channels::step]
    if scale is None:
        return list(picked)
    return [max(0, min(255, round(v / scale * 128 + 128))) for v in picked]


def find_near(audio, samples, slack):
    """The first place where every sample matches within slack, or -1."""
    first = samples[0]
    for at in range(len(audio) - len(samples) + 1):
        if abs(audio[at] - first) > slack:
            continue
        if all(abs(audio[at + i] - s) <= slack for i, s in enumerate(samples)):
            return at
    return -1


# A stretch this long (0.19 s) of a piece, heard as it is, is the piece and nothing else; the
# first few of its stretches are looked for, since the piece starts from its beginning.
MUSIC_STRETCH = 4096
MUSIC_STRETCHES_TRIED = 8


def music_found(audio, samples, slack):
    """The offset in the piece of the first of its stretches found in the audio, or -1."""
    exact = bytes(audio) if slack == 0 else None
    last = min(len(samples) - MUSIC_STRETCH, MUSIC_STRETCH * MUSIC_STRETCHES_TRIED)
    for start in range(0, last, MUSIC_STRETCH):
        stretch = samples[start:start + MUSIC_STRETCH]
        if exact is not None:
            if exact.find(bytes(stretch)) >= 0:
                return start
        elif find_near(audio, stretch, slack) >= 0:
            return start
    return -1


def report(what, ok, detail):
    print(("ok: " if ok else "FAILED: ") + what + " (" + detail + ")")
    return 0 if ok else 1


def main(argv):
    command = argv[1]
    if command == "sound":
        audio_path, data = argv[2], argv[3]
        sample, channels, rate = device_format(argv[4] if len(argv) > 4 else None)
        with open(audio_path, "rb") as f:
            audio = f.read()
        samples = list(laser_samples(os.path.join(data, "Laser.wav")))
        # A device at a higher rate keeps the game's samples on every (rate / 22050)th frame;
        # which frame comes first is the resampler's, so each is tried.
        found, phase = -1, 0
        for phase in range(max(1, rate // GAME_RATE)):
            played = as_game_samples(audio, sample, channels, rate, phase)
            found = find_near(played, samples, 0 if sample == "U8" else CONVERSION_SLACK)
            if found >= 0:
                break
        return report("the laser is in the audio", found >= 0,
                      "%d samples in %d bytes of %s audio, %d channel(s) at %d Hz%s" %
                      (len(samples), len(audio), sample, channels, rate,
                       ", at sample %d" % found if found >= 0 else ""))
    if command == "music":
        audio_path, data, piece = argv[2], argv[3], argv[4]
        sample, channels, rate = device_format(argv[5] if len(argv) > 5 else None)
        with open(audio_path, "rb") as f:
            audio = f.read()
        samples = list(laser_samples(os.path.join(data, piece)))
        found = -1
        for phase in range(max(1, rate // GAME_RATE)):
            played = as_game_samples(audio, sample, channels, rate, phase)
            found = music_found(played, samples, 0 if sample == "U8" else CONVERSION_SLACK)
            if found >= 0:
                break
        return report(piece + " is in the audio", found >= 0,
                      "%d bytes of %s audio, %d channel(s) at %d Hz%s" %
                      (len(audio), sample, channels, rate,
                       ", its sample %d on" % found if found >= 0 else ""))
    if command == "point":
        mapping = Mapping(int(argv[2]), int(argv[3]))
        print("%d %d" % mapping.screen(int(argv[4]), int(argv[5])))
        return 0
    shot, data = Screenshot(argv[2]), argv[3]
    if command in ("picture", "differs"):
        picture = Bitmap(os.path.join(data, argv[4]))
        corners = [int(v) for v in argv[5:]]
        left_out = [corners[i:i + 4] for i in range(0, len(corners) - 3, 4)]
        fraction, count = share(picture_pairs(shot, picture, left_out))
    if command == "picture":
        return report(argv[4] + " on the screen", fraction >= PICTURE_ENOUGH,
                      "%.1f%% of %d pixels" % (100 * fraction, count))
    if command == "differs":
        return report(argv[4] + " no longer on the screen", fraction < PICTURE_ENOUGH,
                      "%.1f%% of %d pixels still match" % (100 * fraction, count))
    if command == "text":
        pen_x, pen_y, text = int(argv[4]), int(argv[5]), argv[6]
        fraction, count = share(text_pairs(shot, data, pen_x, pen_y, text))
        return report('"%s" on the status line' % text, count > 0 and fraction >= SPRITE_ENOUGH,
                      "%.1f%% of %d glyph pixels" % (100 * fraction, count))
    if command == "banner":
        fraction, count = share(banner_pairs(shot, data))
        return report("the pause banner", count > 0 and fraction >= SPRITE_ENOUGH,
                      "%.1f%% of %d banner pixels" % (100 * fraction, count))
    if command == "no-banner":
        fraction, count = share(banner_pairs(shot, data))
        return report("no pause banner", fraction < SPRITE_ENOUGH,
                      "%.1f%% of %d banner pixels still match" % (100 * fraction, count))
    if command == "scanner":
        fraction, count = share(scanner_rim_pairs(shot, data))
        view, ship, raiders = scanner_colours(shot, data)
        return report("the scanner", fraction >= SPRITE_ENOUGH and view > 0 and ship > 0 and
                      raiders > 0,
                      "%.1f%% of %d rim pixels; %d view, %d ship and %d raider pixels" %
                      (100 * fraction, count, view, ship, raiders))
    if command == "no-scanner":
        fraction, count = share(scanner_rim_pairs(shot, data))
        return report("no scanner", fraction < SPRITE_ENOUGH,
                      "%.1f%% of %d rim pixels match" % (100 * fraction, count))
    raise SystemExit("unknown check " + command)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
