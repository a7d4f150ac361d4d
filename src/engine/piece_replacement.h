#pragma once

#include <string>
#include <string_view>

namespace brisquel {

// How a piece fared when given its tags in-process: tagged; left as it was, for a tag run of
// the converter; or not, for an error.
enum class OwnTagging { Done, LeftToRun, Failed };

// A copy of a piece written beside it (where FlacPieceTemporary says) that takes its place
// once whole; it is removed unless it does.
class PieceReplacement
{
public:
    explicit PieceReplacement(const std::string& piece);
    ~PieceReplacement();
    PieceReplacement(const PieceReplacement&) = delete;
    PieceReplacement& operator=(const PieceReplacement&) = delete;

    // Appends to the copy; false, with error() set, when it could not be made or written.
    bool write(std::string_view bytes);
    // Closes the copy and puts it in the piece's place; false, with error() set, when it could
    // not.
    bool replace();
    const std::string& error() const { return m_error; }

private:
    std::string m_piece;
    std::string m_copy;
    int m_fd = -1;
    bool m_replaced = false;
    std::string m_error;
};

} // namespace brisquel
