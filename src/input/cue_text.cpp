/*
 * Turns a cue sheet's raw bytes into UTF-8 text for the parser. DecodeCueText takes one route: a
 * code page the caller named goes through iconv, a UTF-16 byte order mark goes to the decoder
 * here, marked or valid UTF-8 is kept, and anything else goes through iconv under the detected
 * code page. Each route reports failure in the CueText's error rather than throwing.
 */
#include "input/cue_text.h"

#include "input/utf8_text.h"

#include <cerrno>
#include <memory>

#if BRISQUEL_HAVE_UCHARDET
#include <uchardet.h>
#endif
#if __has_include(<iconv.h>)
#include <iconv.h>
#define BRISQUEL_HAVE_ICONV 1
#endif

namespace brisquel {

namespace {

constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";

CueText Utf16(std::string_view bytes, bool littleEndian)
{
    CueText result{{}, littleEndian ? "UTF-16LE" : "UTF-16BE", {}};
    // Each UTF-16 unit is two bytes, so an odd count leaves a byte over and the text is refused.
    if (bytes.size() % 2 != 0) {
        result.error = "the UTF-16 text ends in half a character";
        return result;
    }
    const auto unit = [&](std::size_t i) {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        // Joins the two bytes in the mark's order: 0x41 0x00 give U+0041 read as little-endian but
        // U+4100 as big-endian.
        return static_cast<char32_t>(littleEndian ? a | b << 8 : b | a << 8);
    };
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        char32_t code = unit(i);
        // A high surrogate followed by a low one makes one code point: 0xD83D then 0xDE00 give
        // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600; i + 3 < size makes sure the second unit is
        // there.
        if (code >= 0xD800 && code < 0xDC00 && i + 3 < bytes.size() && unit(i + 2) >= 0xDC00 && unit(i + 2) < 0xE000) {
            code = 0x10000 + ((code - 0xD800) << 10) + (unit(i + 2) - 0xDC00);
            i += 2;
        } else if (code >= 0xD800 && code < 0xE000) {
            result.error = "the UTF-16 text holds a broken surrogate pair";
            return result;
        }
        AppendUtf8(result.text, code);
    }
    return result;
}

// The code page that a detector names for the bytes; Windows-1252 where it cannot tell.
std::string DetectedEncoding(std::string_view bytes)
{
    std::string name;
#if BRISQUEL_HAVE_UCHARDET
    const std::unique_ptr<struct uchardet, void (*)(uchardet_t)> detector(uchardet_new(), uchardet_delete);
    if (detector && uchardet_handle_data(detector.get(), bytes.data(), bytes.size()) == 0) {
        uchardet_data_end(detector.get());
        name = uchardet_get_charset(detector.get());
    }
#else
    (void)bytes;
#endif
    // A sheet is not ASCII by now, and what is left undetected is most often Western.
    if (name.empty() || name == "ASCII" || name == "UTF-8")
        name = "WINDOWS-1252";
    return name;
}

CueText Converted([[maybe_unused]] std::string_view bytes, const std::string& encoding)
{
    CueText result{{}, encoding, {}};
#if BRISQUEL_HAVE_ICONV
    const iconv_t converter = iconv_open("UTF-8", encoding.c_str());
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        result.error = "unknown text encoding " + encoding;
        return result;
    }
    // iconv advances non-const pointers, so the bytes are copied into a string it may move
    // through.
    std::string in(bytes);
    char* from = in.data();
    std::size_t left = in.size();
    char buffer[4096];
    while (left > 0) {
        char* to = buffer;
        std::size_t room = sizeof buffer;
        const std::size_t done = iconv(converter, &from, &left, &to, &room);
        result.text.append(buffer, static_cast<std::size_t>(to - buffer));
        // E2BIG only means the 4096-byte buffer filled; what was converted is already appended and
        // the loop goes on with the rest.
        if (done == static_cast<std::size_t>(-1) && errno != E2BIG) {
            // in.size() - left is how many input bytes were consumed before the sequence iconv
            // refused.
            result.error = "the text is not valid " + encoding + " (at byte " + std::to_string(in.size() - left) + ")";
            break;
        }
    }
    iconv_close(converter);
#else
    result.error = "this build cannot read " + encoding + " text";
#endif
    return result;
}

} // namespace

CueText DecodeCueText(std::string_view bytes, const std::string& encoding)
{
    CueText result;
    if (!encoding.empty()) {
        result = Converted(bytes, encoding);
    } else if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
        // The two mark bytes are dropped before decoding; FF FE means little-endian.
        result = Utf16(bytes.substr(2), bytes[0] == '\xFF');
    } else if (bytes.starts_with(Utf8Mark) || IsUtf8(bytes)) {
        result = {std::string(bytes), "UTF-8", {}};
        // A UTF-8 mark in front of invalid bytes keeps the text but reports the error.
        if (!IsUtf8(bytes))
            result.error = "the text is not valid UTF-8";
    } else {
        result = Converted(bytes, DetectedEncoding(bytes));
    }
    if (std::string_view(result.text).starts_with(Utf8Mark))
        result.text.erase(0, Utf8Mark.size());
    return result;
}

} // namespace brisquel
