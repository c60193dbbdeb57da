#!/usr/bin/env python3
"""Expected bit patterns for FFTPrecisionTest.cpp, worked out from the written rules alone.

Run: python3 tests/fft/fft_precision_reference.py > table.txt, then paste the printed rows into
the test. It does not call the program's FFT code: every step of the window, the complex and the
real FFT and the analysis is written out below as the rules state it.

How a precision rule is kept here: Python floats are doubles, so a step marked "in double" is
plain Python arithmetic, and every single-precision operation is the double operation rounded to
float by f32(). For +, -, * and / of two floats that gives exactly the float result (a double
holds the exact sum, difference or product of two floats, and the quotient rounded twice rounds
as once). sin and cos in double, and sinf and log10f in float, are the C library's own, the ones
the program calls.

Each row is checked against the misreadings of its rule (a variant that forms one step in the
other precision or order); the script stops if a misreading would give the same bits, so every
row shows the rule it names.
"""
import ctypes
import math

libm = ctypes.CDLL("libm.so.6")
libm.sinf.restype = ctypes.c_float
libm.sinf.argtypes = [ctypes.c_float]
libm.log10f.restype = ctypes.c_float
libm.log10f.argtypes = [ctypes.c_float]

PI = 3.141592653589793
TWO_PI = 6.283185307179586


def f32(x):
    return ctypes.c_float(x).value


def hann(x, misread=None):
    n = len(x)
    out = []
    for i, v in enumerate(x):
        weight = 0.5 - 0.5 * math.cos(TWO_PI * i / (n - 1))
        if misread == "product in float":
            out.append(f32(v * f32(weight)))
        else:
            out.append(f32(v * weight))
    return out


def triangular(x, misread=None):
    h = len(x) // 2
    out = list(x)
    for i in range(h):
        r = f32(i / h)
        if misread == "first half in double":
            out[i] = f32(i / h * x[i])
        else:
            out[i] = f32(r * x[i])
        if misread == "second half in float":
            out[h + i] = f32(x[h + i] * f32(1 - r))
        else:
            out[h + i] = f32(x[h + i] * (1.0 - r))
    return out


def reverse_bits(index, bits):
    rev = 0
    for _ in range(bits):
        rev = (rev << 1) | (index & 1)
        index >>= 1
    return rev


def fft(n, inverse, real_in, imag_in, misread=None):
    a = -TWO_PI if inverse else TWO_PI
    bits = n.bit_length() - 1
    re = [0.0] * n
    im = [0.0] * n
    for i in range(n):
        j = reverse_bits(i, bits)
        re[j] = real_in[i]
        im[j] = 0.0 if imag_in is None else imag_in[i]
    if misread == "divide first":
        re = [f32(v / f32(n)) for v in re]
        im = [f32(v / f32(n)) for v in im]
    block_end = 1
    block_size = 2
    while block_size <= n:
        delta = a / block_size
        s2 = f32(math.sin(-2 * delta))
        s1 = f32(math.sin(-delta))
        c2 = f32(math.cos(-2 * delta))
        c1 = f32(math.cos(-delta))
        w = f32(2 * c1)
        for i in range(0, n, block_size):
            ar2, ar1, ai2, ai1 = c2, c1, s2, s1
            for m in range(block_end):
                j = i + m
                k = j + block_end
                if misread == "recurrence in double":
                    ar0 = w * ar1 - ar2
                    ai0 = w * ai1 - ai2
                    ar2, ar1 = ar1, ar0
                    ai2, ai1 = ai1, ai0
                    ar0, ai0 = f32(ar0), f32(ai0)
                else:
                    ar0 = f32(f32(w * ar1) - ar2)
                    ar2, ar1 = ar1, ar0
                    ai0 = f32(f32(w * ai1) - ai2)
                    ai2, ai1 = ai1, ai0
                tr = f32(f32(ar0 * re[k]) - f32(ai0 * im[k]))
                ti = f32(f32(ar0 * im[k]) + f32(ai0 * re[k]))
                re[k] = f32(re[j] - tr)
                im[k] = f32(im[j] - ti)
                re[j] = f32(re[j] + tr)
                im[j] = f32(im[j] + ti)
        block_end = block_size
        block_size *= 2
    if inverse and misread != "divide first":
        re = [f32(v / f32(n)) for v in re]
        im = [f32(v / f32(n)) for v in im]
    return re, im


def real_fft(x, misread=None):
    n = len(x)
    h = n // 2
    theta = f32(PI / h)
    re, im = fft(h, False, x[0::2], x[1::2], misread)
    wtemp = f32(math.sin(0.5 * theta))
    wpr = f32(-2.0 * wtemp * wtemp)
    wpi = libm.sinf(theta)
    wr = f32(1 + wpr)
    wi = wpi
    for i in range(1, h // 2):
        i3 = h - i
        h1r = f32(0.5 * f32(re[i] + re[i3]))
        h1i = f32(0.5 * f32(im[i] - im[i3]))
        h2r = f32(0.5 * f32(im[i] + im[i3]))
        h2i = f32(-0.5 * f32(re[i] - re[i3]))
        if misread == "split sums regrouped":
            re[i] = f32(h1r + f32(f32(wr * h2r) - f32(wi * h2i)))
            im[i] = f32(h1i + f32(f32(wr * h2i) + f32(wi * h2r)))
            re[i3] = f32(h1r - f32(f32(wr * h2r) - f32(wi * h2i)))
            im[i3] = f32(-h1i + f32(f32(wr * h2i) + f32(wi * h2r)))
        else:
            re[i] = f32(f32(h1r + f32(wr * h2r)) - f32(wi * h2i))
            im[i] = f32(f32(h1i + f32(wr * h2i)) + f32(wi * h2r))
            re[i3] = f32(f32(h1r - f32(wr * h2r)) + f32(wi * h2i))
            im[i3] = f32(f32(-h1i + f32(wr * h2i)) + f32(wi * h2r))
        old_wr = wr
        if misread == "split twiddle in double":
            wr = f32(wr * wpr - wi * wpi + wr)
            wi = f32(wi * wpr + old_wr * wpi + wi)
        else:
            wr = f32(f32(f32(wr * wpr) - f32(wi * wpi)) + wr)
            wi = f32(f32(f32(wi * wpr) + f32(old_wr * wpi)) + wi)
    a = re[0]
    re[0] = f32(a + im[0])
    im[0] = f32(a - im[0])
    return re[:h], im[:h]


def analyse(x, misread=None):
    """Hann window, real FFT, then per bin power and dB, and the mean of the powers."""
    re, im = real_fft(hann(x))
    half = len(x) // 2
    powers, dbs = [], []
    total = 0.0
    for i in range(half):
        if misread == "power in double":
            p = f32(re[i] * re[i] + im[i] * im[i])
        else:
            p = f32(f32(re[i] * re[i]) + f32(im[i] * im[i]))
        powers.append(p)
        if misread == "mean summed in double":
            total = total + p
        else:
            total = f32(p + total)
        if misread == "dB in double":
            dbs.append(f32(10 * math.log10(p)) if p > 0 else -math.inf)
        else:
            dbs.append(f32(10 * libm.log10f(p)))
    mean = f32(total / f32(half))
    return powers, dbs, [mean]


def block(n, seed):
    """A fixed block: samples spread over a few octaves, signs mixed, exactly float."""
    return [f32(math.sin(seed * (m + 1) * 1.618) * 2.0 ** ((m * 7 + seed) % 5 - 2)) for m in range(n)]


def c_float(v):
    if v == math.inf:
        return "kInf"
    if v == -math.inf:
        return "-kInf"
    if v == 0.0:
        return "-0.0f" if math.copysign(1.0, v) < 0 else "0.0f"
    mant, exp = math.frexp(abs(v))
    text = float.hex(abs(v))  # 0x1.xxxxxxp+e, exact for a float
    head, power = text.split("p")
    head = head.rstrip("0").rstrip(".")
    return ("-" if v < 0 else "") + head + "p" + power + "f"


def row(name, values):
    print("// " + name)
    print("{" + ", ".join(c_float(v) for v in values) + "},")


def check(name, correct, misreadings):
    for misread, values in misreadings.items():
        same = all(
            (math.isnan(a) and math.isnan(b)) or f32(a).hex() == f32(b).hex() and math.copysign(1, a) == math.copysign(1, b)
            for a, b in zip(correct, values)
        )
        if same:
            raise SystemExit(f"{name}: the misreading '{misread}' gives the same bits")


def main():
    window_in = block(8, 3)
    triangular_in = block(15, 20)
    fft_re, fft_im = block(16, 5), block(16, 7)
    real_in = block(64, 11)
    big = 2.0 ** 126
    inverse_re = [f32(v * big) for v in block(8, 13)]
    inverse_im = [f32(v * 2.0 ** -140) for v in block(8, 17)]
    analysis_in = block(32, 19)

    row("window", window_in)
    row("triangular", triangular_in)
    row("complex re", fft_re)
    row("complex im", fft_im)
    row("real", real_in)
    row("inverse re", inverse_re)
    row("inverse im", inverse_im)
    row("analysis", analysis_in)

    window = hann(window_in)
    check("window", window, {"product in float": hann(window_in, "product in float")})
    row("window expected", window)

    tri = triangular(triangular_in)
    check("triangular", tri, {m: triangular(triangular_in, m) for m in
                              ("first half in double", "second half in float")})
    row("triangular expected", tri)

    def flat(pair):
        return pair[0] + pair[1]

    forward = flat(fft(16, False, fft_re, fft_im))
    check("recurrence", forward,
          {"recurrence in double": flat(fft(16, False, fft_re, fft_im, "recurrence in double"))})
    row("complex forward expected", forward)

    split = flat(real_fft(real_in))
    check("split", split, {m: flat(real_fft(real_in, m)) for m in
                           ("split sums regrouped", "split twiddle in double")})
    row("real expected", split)

    inverse = flat(fft(8, True, inverse_re, inverse_im))
    check("inverse", inverse, {"divide first": flat(fft(8, True, inverse_re, inverse_im, "divide first"))})
    row("inverse expected", inverse)

    powers, dbs, mean = analyse(analysis_in)
    check("power", powers, {"power in double": analyse(analysis_in, "power in double")[0]})
    check("dB", dbs, {"dB in double": analyse(analysis_in, "dB in double")[1]})
    check("mean", mean, {"mean summed in double": analyse(analysis_in, "mean summed in double")[2]})
    row("powers expected", powers)
    row("dB expected", dbs)
    row("mean expected", mean)


main()
