#pragma once

#include <cstddef>
#include <functional>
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

    // Appends to the copy; false when it could not be made or written (finish says why).
    bool write(std::string_view bytes);
    // How the piece fared once the copy is written as far as it goes: Failed, with `error`
    // set, when the copy could not be written or take the piece's place; LeftToRun when it is
    // not `whole` (the piece was not as the emulation needs); else Done, the copy in the
    // piece's place.
    OwnTagging finish(bool whole, std::string& error);

private:
    bool replace();

    std::string m_piece;
    std::string m_copy;
    int m_fd = -1;
    bool m_replaced = false;
    std::string m_error;
};

// Gives `tag` the piece at `piece`, open for reading, and its size, and closes it after;
// LeftToRun when it is no regular file that can be opened.
OwnTagging TagOpenPiece(const std::string& piece, const std::function<OwnTagging(int fd, std::size_t size)>& tag);

} // namespace brisquel
