#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace brisquel {

// How a piece fared when given its tags in-process: tagged; left as it was, for a tag run of
// the converter; or not, for an error.
enum class OwnTagging { Done, LeftToRun, Failed };

// A piece open for reading, and a copy written beside it (where FlacPieceTemporary says)
// that takes its place once whole; the copy is removed unless it does.
class PieceReplacement
{
public:
    explicit PieceReplacement(const std::string& piece);
    ~PieceReplacement();
    PieceReplacement(const PieceReplacement&) = delete;
    PieceReplacement& operator=(const PieceReplacement&) = delete;

    // The piece, open for reading; negative when it is no regular file that can be opened.
    int piece() const { return m_in; }
    std::size_t size() const { return m_size; }

    // Appends to the copy, made at the first call; false when it could not be made or written
    // (finish says why).
    bool write(std::string_view bytes);
    // How the piece fared once the copy is written as far as it goes: Failed, with `error`
    // set, when the copy could not be written or take the piece's place; LeftToRun when it is
    // not `whole` (the piece was not as the emulation needs); else Done, the copy in the
    // piece's place. The piece is closed first: a file still open cannot be replaced on every
    // system.
    OwnTagging finish(bool whole, std::string& error);

private:
    bool replace();

    std::string m_path;
    std::string m_copy;
    int m_in = -1;
    std::size_t m_size = 0;
    int m_fd = -1;
    bool m_made = false;
    bool m_replaced = false;
    std::string m_error;
};

} // namespace brisquel
