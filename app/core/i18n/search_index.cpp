#include "core/i18n/search_index.h"

#include "core/i18n/search_fold.h"

#include <QString>
#include <algorithm>
#include <cstring>
#include <numeric>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace carvela {

namespace {

// The first place of needle in [from, to), or to. Sixteen places are tried
// at once by comparing the needle's first and last bytes, and only where
// both agree is the rest compared: typed searches are short and their first
// letter is common, where a classic skip table gains little.
const char* find(const char* from, const char* to, QByteArrayView needle) {
    const qsizetype k = needle.size();
    if (to - from < k) {
        return to;
    }
    if (k == 1) {
        const void* hit = std::memchr(from, needle.front(), size_t(to - from));
        return hit ? static_cast<const char*>(hit) : to;
    }
    const char* const last = to - k;  // the last place a match can start
    const char* at = from;
#if defined(__SSE2__)
    const __m128i first = _mm_set1_epi8(needle.front());
    const __m128i final = _mm_set1_epi8(needle.back());
    for (; at + 16 <= last + 1; at += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + k - 1));
        auto mask = unsigned(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(b, final))));
        while (mask != 0) {
            const int bit = __builtin_ctz(mask);
            if (std::memcmp(at + bit + 1, needle.data() + 1, size_t(k - 2)) == 0) {
                return at + bit;
            }
            mask &= mask - 1;
        }
    }
#endif
    const std::string_view rest(at, size_t(to - at));
    const size_t hit = rest.find(std::string_view(needle.data(), size_t(k)));
    return hit == std::string_view::npos ? to : at + hit;
}

}  // namespace

void SearchIndex::append(QStringView text) {
    m_text += foldForSearch(text).toUtf8();
    m_ends.append(m_text.size());
}

void SearchIndex::squeeze() {
    m_text.squeeze();
    m_ends.squeeze();
}

QByteArray SearchIndex::needle(QStringView search) {
    return foldForSearch(search).toUtf8();
}

bool SearchIndex::contains(qsizetype row, QByteArrayView needle) const {
    if (needle.isEmpty()) {
        return true;
    }
    const char* text = m_text.constData();
    const char* end = text + m_ends.at(row);
    return find(text + begin(row), end, needle) != end;
}

QList<int> SearchIndex::matching(QByteArrayView needle, const QList<int>* within) const {
    QList<int> result;
    if (within) {
        result.reserve(within->size());
        for (const int row : *within) {
            if (contains(row, needle)) {
                result.append(row);
            }
        }
        return result;
    }
    if (needle.isEmpty()) {
        result.resize(m_ends.size());
        std::iota(result.begin(), result.end(), 0);
        return result;
    }
    // One scan of the whole block: each hit is mapped to its row, which must
    // hold all of it; the scan goes on at the next row.
    const char* text = m_text.constData();
    const char* const end = text + m_text.size();
    const char* at = text;
    qsizetype row = 0;
    while (at < end) {
        const char* hit = find(at, end, needle);
        if (hit == end) {
            break;
        }
        const qsizetype offset = hit - text;
        row = std::upper_bound(m_ends.cbegin() + row, m_ends.cend(), offset) - m_ends.cbegin();
        const qsizetype rowEnd = m_ends.at(row);
        if (offset + needle.size() <= rowEnd) {
            result.append(int(row));
        }
        at = text + rowEnd;
        ++row;
    }
    return result;
}

qsizetype SearchIndex::memoryUsage() const {
    return (m_text.isEmpty() ? 0 : 16 + m_text.capacity() + 1) +
           m_ends.capacity() * qsizetype(sizeof(qsizetype));
}

}  // namespace carvela
