/*
 * Normalizes UTF-16 text one segment at a time. Normalize collects a code point and everything
 * after it up to the next composition boundary, fully decomposing each into the Segment in
 * canonical order. For NFC the segment is then composed in place. Emit writes the segment as
 * UTF-16 into a sink: a growing string, or a fixed span that reports when it is full. One Segment
 * is cleared and reused for every segment. IsNfc answers from the quick-check properties and runs
 * ToNfc only on a Maybe.
 */
#include "engine/core/UnicodeNormalization.h"

#include <array>
#include <vector>

#include "engine/core/UnicodeCharacters.h"
#include "engine/core/UnicodeProperties.h"

namespace varlune::unicode {

namespace {

// The code points of one segment: text that no normalization joins with what surrounds it.
// Only a run of more than 64 combining marks, which no real text holds, goes to the heap.
class Segment {
  public:
    std::size_t Size() const { return size_; }
    // Once the heap holds anything it holds the whole segment, so Data never mixes the two stores.
    char32_t* Data() { return heap_.empty() ? local_.data() : heap_.data(); }

    void Clear() {
        size_ = 0;
        // Emptying the heap sends the next segment back to the local array.
        heap_.clear();
    }

    void Truncate(std::size_t size) {
        size_ = size;
        if (!heap_.empty()) {
            heap_.resize(size);
        }
    }

    // Canonical ordering: a mark goes after every mark of a lower or equal class before it,
    // never past a starter.
    void AppendOrdered(char32_t c, std::uint8_t combiningClass) {
        // Appends the code point, then slides a mark back past marks of a higher class. A starter
        // has class 0, never moves and stops the slide; for example, a 230 mark followed by a 220
        // mark ends as 220, 230.
        Append(c);
        if (combiningClass == 0) {
            return;
        }
        char32_t* data = Data();
        std::size_t i = size_ - 1;
        while (i > 0 && GetCombiningClass(data[i - 1]) > combiningClass) {
            data[i] = data[i - 1];
            --i;
        }
        data[i] = c;
    }

  private:
    void Append(char32_t c) {
        // The 65th code point copies the first 64 to the heap, where the rest of the segment then
        // grows.
        if (heap_.empty() && size_ < local_.size()) {
            local_[size_++] = c;
            return;
        }
        if (heap_.empty()) {
            heap_.assign(local_.begin(), local_.begin() + static_cast<std::ptrdiff_t>(size_));
        }
        heap_.push_back(c);
        ++size_;
    }

    std::array<char32_t, 64> local_{};
    std::vector<char32_t> heap_;
    std::size_t size_ = 0;
};

constexpr char32_t kSBase = 0xAC00;
constexpr char32_t kSCount = 11172;

void AppendDecomposed(char32_t c, const CharacterProperties& properties, Segment& segment) {
    // Hangul syllables are computed rather than flagged, so their range is checked here. The
    // recursion applies each decomposition again, giving the full canonical decomposition.
    if (properties.Decomposes || (c >= kSBase && c < kSBase + kSCount)) {
        if (const auto parts = GetCanonicalDecomposition(c)) {
            AppendDecomposed(parts->first, GetCharacterProperties(parts->first), segment);
            if (parts->second != 0) {
                AppendDecomposed(parts->second, GetCharacterProperties(parts->second), segment);
            }
            return;
        }
    }
    segment.AppendOrdered(c, properties.CombiningClass);
}

// Canonical composition in place: each mark joins the last starter unless a mark of the
// same or a higher class sits between them.
void Compose(Segment& segment) {
    char32_t* data = segment.Data();
    const std::size_t size = segment.Size();
    if (size < 2) {
        return;
    }
    // kept is the write index, and a mark that composes is dropped by skipping its write. Without
    // a leading starter nothing composes until a starter appears.
    std::size_t starter = 0;
    bool haveStarter = GetCombiningClass(data[0]) == 0;
    int lastClass = haveStarter ? 0 : 256;
    std::size_t kept = 1;
    for (std::size_t i = 1; i < size; ++i) {
        const char32_t c = data[i];
        const CharacterProperties properties = GetCharacterProperties(c);
        const int combiningClass = properties.CombiningClass;
        // A character may compose when the last kept character has a lower class, or has class 0,
        // meaning it is the starter itself. lastClass is not updated on composing, so the next
        // character is tested against the same class and can join the new composite too.
        if (haveStarter && properties.CombinesBackward &&
            (lastClass < combiningClass || lastClass == 0)) {
            if (const auto composite = GetPrimaryComposite(data[starter], c)) {
                data[starter] = *composite;
                continue;
            }
        }
        if (combiningClass == 0) {
            starter = kept;
            haveStarter = true;
        }
        lastClass = combiningClass;
        data[kept++] = c;
    }
    segment.Truncate(kept);
}

struct SpanSink {
    std::span<char16_t> Out;
    std::size_t Length = 0;

    bool Put(char16_t unit) {
        // A full span returns false, and Normalize then stops at once.
        if (Length == Out.size()) {
            return false;
        }
        Out[Length++] = unit;
        return true;
    }
};

struct StringSink {
    std::u16string Out;

    bool Put(char16_t unit) {
        Out.push_back(unit);
        return true;
    }
};

template <typename Sink>
bool Emit(Segment& segment, Sink& sink) {
    const char32_t* data = segment.Data();
    for (std::size_t i = 0; i < segment.Size(); ++i) {
        const char32_t c = data[i];
        // A supplementary code point goes out as a surrogate pair. A lone surrogate is below
        // 0x10000 and goes out as one unit.
        if (c < 0x10000) {
            if (!sink.Put(static_cast<char16_t>(c))) {
                return false;
            }
        } else if (!sink.Put(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10))) ||
                   !sink.Put(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)))) {
            return false;
        }
    }
    return true;
}

template <typename Sink>
bool Normalize(std::u16string_view text, bool compose, Sink& sink) {
    Segment segment;
    std::size_t i = 0;
    // The next code point is read ahead so that its CompositionBoundary flag decides whether it
    // opens a new segment. Empty text skips the loop.
    char32_t c = text.empty() ? 0 : CodePointAt(text, 0);
    CharacterProperties properties = GetCharacterProperties(c);
    while (i < text.size()) {
        segment.Clear();
        // One code point, then every one that normalization may join with it.
        do {
            AppendDecomposed(c, properties, segment);
            // Advances two units only for a supplementary code point, matching what CodePointAt
            // joined.
            i += c >= 0x10000 ? 2 : 1;
            if (i < text.size()) {
                c = CodePointAt(text, i);
                properties = GetCharacterProperties(c);
            }
        } while (i < text.size() && !properties.CompositionBoundary);
        if (compose) {
            Compose(segment);
        }
        if (!Emit(segment, sink)) {
            return false;
        }
    }
    return true;
}

std::u16string ToForm(std::u16string_view text, bool compose) {
    StringSink sink;
    sink.Out.reserve(text.size());
    Normalize(text, compose, sink);
    return std::move(sink.Out);
}

std::optional<std::size_t> ToForm(std::u16string_view text, std::span<char16_t> out, bool compose) {
    SpanSink sink{out};
    if (!Normalize(text, compose, sink)) {
        return std::nullopt;
    }
    return sink.Length;
}

}  // namespace

std::u16string ToNfd(std::u16string_view text) {
    return ToForm(text, false);
}

std::u16string ToNfc(std::u16string_view text) {
    return ToForm(text, true);
}

std::optional<std::size_t> ToNfd(std::u16string_view text, std::span<char16_t> out) {
    return ToForm(text, out, false);
}

std::optional<std::size_t> ToNfc(std::u16string_view text, std::span<char16_t> out) {
    return ToForm(text, out, true);
}

bool IsNfc(std::u16string_view text) {
    std::uint8_t lastClass = 0;
    bool maybe = false;
    for (std::size_t i = 0; i < text.size();) {
        const char32_t c = CodePointAt(text, i);
        const CharacterProperties properties = GetCharacterProperties(c);
        // A mark after a mark of a higher class would be reordered by normalization, so the text
        // is not NFC.
        if (properties.CombiningClass != 0 && lastClass > properties.CombiningClass) {
            return false;
        }
        if (properties.Nfc == NfcQuickCheck::No) {
            return false;
        }
        maybe = maybe || properties.Nfc == NfcQuickCheck::Maybe;
        lastClass = properties.CombiningClass;
        i += c >= 0x10000 ? 2 : 1;
    }
    // Only a Maybe needs the full comparison.
    return !maybe || ToNfc(text) == text;
}

}  // namespace varlune::unicode
