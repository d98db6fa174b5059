// TAnimatedInterpolator: a key-framed curve over Fixed, Math3D::vec3 or
// Math3D::vec4 values with Fixed times, sampled linearly, as a uniform cubic
// B-spline or as a Catmull-Rom spline; vectors work component by component.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "General/Math/Fixed.h"
#include "General/Math/Math3DVector.h"

namespace interp {

inline constexpr int components(const Fixed&) { return 1; }
inline constexpr int components(const Math3D::vec3&) { return 3; }
inline constexpr int components(const Math3D::vec4&) { return 4; }
inline Fixed& component(Fixed& v, int) { return v; }
inline Fixed& component(Math3D::vec3& v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }
inline Fixed& component(Math3D::vec4& v, int i) { return i == 0 ? v.x : i == 1 ? v.y : i == 2 ? v.z : v.w; }

}  // namespace interp

// The fraction of the way from time a to time b at t: ((t - a) << 12) / (b - a).
template <class Time>
struct CaluTimeInterValue {
    static Fixed fraction(Time t, Time a, Time b) {
        return Fixed::fromRaw(static_cast<int32_t>((static_cast<int64_t>((t - a).raw()) * 4096) / (b - a).raw()));
    }
};

template <class Value, class Time, class Tag, class Calc>
class TAnimatedInterpolator {
public:
    enum Kind { LINEAR = 0, BSPLINE = 1, CATMULL_ROM = 2 };
    enum Result { BEFORE = 0, INSIDE = 1, AFTER = 2 };

    struct KeyFrame {
        Value value;
        Time time;
        Tag tag;
    };

    explicit TAnimatedInterpolator(int kind = LINEAR) : mKind(kind) {}

    void addKey(const Value& value, Time time, Tag tag = Tag()) { mKeys.push_back({value, time, tag}); }
    size_t keyCount() const { return mKeys.size(); }

    // The curve at t: 0 before the first key (its value), 1 inside, 2 after
    // the last usable key (its value). A curve without keys answers 0 and
    // leaves out unchanged. Of two keys at the same time the later is used.
    int getValue(Time t, Value& out, Tag* tag) const {
        const int n = static_cast<int>(mKeys.size());
        if (n == 0) return BEFORE;
        if (t < mKeys[0].time) return take(0, out, tag, BEFORE);
        // A spline needs four keys; with fewer the curve is linear.
        const bool cubic = mKind != LINEAR && n >= 4;
        const int last = cubic ? n - 3 : n - 1;
        if (t > mKeys[last].time) return take(last, out, tag, AFTER);
        if (n == 1) return take(0, out, tag, INSIDE);
        const int i = search(cubic ? n - 2 : n, t);
        if (tag != nullptr) *tag = mKeys[i].tag;
        if (mKeys[i + 1].time == mKeys[i].time) {
            out = mKeys[i + 1].value;
            return INSIDE;
        }
        const Fixed s = Calc::fraction(t, mKeys[i].time, mKeys[i + 1].time);
        if (!cubic) {
            out = mKeys[i].value;
            Value next = mKeys[i + 1].value;
            for (int c = 0; c < interp::components(out); ++c)
                interp::component(out, c) += (interp::component(next, c) - interp::component(out, c)) * s;
            return INSIDE;
        }
        out = spline(i, s);
        return INSIDE;
    }

    int mKind;
    std::vector<KeyFrame> mKeys;

private:
    int take(int i, Value& out, Tag* tag, int result) const {
        out = mKeys[i].value;
        if (tag != nullptr) *tag = mKeys[i].tag;
        return result;
    }

    // The largest i in 0..count-2 whose time is below t, or 0.
    int search(int count, Time t) const {
        if ((count - 1) / 2 == 0) return 0;
        int lo = 0, hi = count - 1, mid = hi >> 1;
        while (lo != mid) {
            if (mKeys[mid].time < t) lo = mid;
            else hi = mid;
            mid = (lo + hi) >> 1;
        }
        return lo;
    }

    Value spline(int i, Fixed s) const {
        const Fixed s2 = s * s, s3 = s2 * s, one(1);
        const Fixed three(3), four(4), five(5), six(6), two(2);
        Fixed w[4], scale;
        if (mKind == BSPLINE) {
            w[0] = one - three * s + three * s2 - s3;
            w[1] = four - six * s2 + three * s3;
            w[2] = one + three * s + three * s2 - three * s3;
            w[3] = s3;
            scale = Fixed::fromRaw(683);
        } else {
            w[0] = -s + two * s2 - s3;
            w[1] = two - five * s2 + three * s3;
            w[2] = s + four * s2 - three * s3;
            w[3] = s3 - s2;
            scale = Fixed::fromRaw(2048);
        }
        Value out = mKeys[i].value;
        for (int c = 0; c < interp::components(out); ++c) {
            Fixed sum;
            for (int k = 0; k < 4; ++k) {
                Value p = mKeys[i + k].value;
                sum += w[k] * interp::component(p, c);
            }
            interp::component(out, c) = sum * scale;
        }
        return out;
    }
};
