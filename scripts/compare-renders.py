#!/usr/bin/env python3
"""Renders every factory program (Analog off) through two builds of orq-render
and compares the outputs sample by sample.

    compare-renders.py OUTDIR TOLERANCE -- REFERENCE-RENDER... -- OTHER-RENDER...

Each RENDER is a command line that runs orq-render on the plug-in to compare
(for example a Windows build under Wine with --plugin naming its library).
Passes when every program's largest difference is at most TOLERANCE of full
scale.  Ends with "N passed, N failed".
"""
import os
import struct
import subprocess
import sys


def read_float_wav(path):
    """The samples of a 32-bit float WAV file, interleaved."""
    with open(path, "rb") as f:
        data = f.read()
    if data[0:4] != b"RIFF" or data[8:12] != b"WAVE":
        raise ValueError(f"{path}: not a WAV file")
    offset, fmt, samples = 12, None, None
    while offset + 8 <= len(data):
        chunk, size = data[offset:offset + 4], struct.unpack_from("<I", data, offset + 4)[0]
        body = data[offset + 8:offset + 8 + size]
        if chunk == b"fmt ":
            tag, channels, _, _, _, bits = struct.unpack_from("<HHIIHH", body)
            if tag == 0xFFFE:                      # extensible: the sub-format's tag
                tag = struct.unpack_from("<H", body, 24)[0]
            fmt = (tag, channels, bits)
        elif chunk == b"data":
            samples = body
        offset += 8 + size + (size & 1)
    if fmt is None or samples is None or fmt[0] != 3 or fmt[2] != 32:
        raise ValueError(f"{path}: not a 32-bit float WAV file ({fmt})")
    count = len(samples) // 4
    return fmt[1], struct.unpack(f"<{count}f", samples[:count * 4])


def main(argv):
    if len(argv) < 6 or argv[3] != "--" or "--" not in argv[4:]:
        sys.exit(__doc__)
    outdir, tolerance = argv[1], float(argv[2])
    split = argv.index("--", 4)
    reference, other = argv[4:split], argv[split + 1:]
    os.makedirs(outdir, exist_ok=True)

    listing = subprocess.run(reference + ["--list"], capture_output=True, text=True, check=True).stdout
    programs = [line.split(":", 1)[0].split()[1] for line in listing.splitlines() if line.startswith("program ")]
    if not programs:
        sys.exit("the reference render lists no programs")

    signal = ["--set", "Analog=0", "--signal", "music", "--length", "1", "--bits", "32", "--quiet"]
    passed = failed = 0
    for program in programs:
        outputs = []
        for name, command in (("reference", reference), ("other", other)):
            path = os.path.join(outdir, f"program{int(program):02d}-{name}.wav")
            if os.path.exists(path):
                os.remove(path)
            run = subprocess.run(command + ["--program", program] + signal + ["--output", path],
                                 capture_output=True, text=True)
            if run.returncode != 0 or not os.path.exists(path):
                print(f"program {program}: {name} render failed ({run.returncode}): {run.stdout}{run.stderr}")
                break
            outputs.append(read_float_wav(path))
        if len(outputs) != 2:
            failed += 1
            continue
        (channels_a, a), (channels_b, b) = outputs
        if channels_a != channels_b or len(a) != len(b) or not a:
            print(f"program {program}: {channels_a} x {len(a)} samples against {channels_b} x {len(b)}")
            failed += 1
            continue
        largest = max(abs(x - y) for x, y in zip(a, b))
        ok = largest <= tolerance
        print(f"program {program}: largest difference {largest:.3g} of full scale "
              f"over {len(a) // channels_a} frames x {channels_a}: {'ok' if ok else 'TOO LARGE'}")
        passed, failed = passed + ok, failed + (not ok)

    print(f"renders: {passed} passed, {failed} failed")
    return 0 if failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
