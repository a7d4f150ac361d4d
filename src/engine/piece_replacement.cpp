/*
 * Rewrites one piece by copying it, with changed bytes, into a temporary beside it. The caller
 * reads through piece(), writes through write(), then calls finish, which either renames the copy
 * over the piece or leaves the piece untouched. The destructor closes both descriptors and removes
 * any copy that never took the piece's place.
 */
#include "engine/piece_replacement.h"

#include "engine/command_lines.h"
#include "input/file_io.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brisquel {

PieceReplacement::PieceReplacement(const std::string& piece)
    : m_path(piece), m_copy(FlacPieceTemporary(piece)), m_in(OpenRegularFile(piece))
{
    struct stat info {};
    if (m_in >= 0 && fstat(m_in, &info) == 0)
        m_size = static_cast<std::size_t>(info.st_size);
}

PieceReplacement::~PieceReplacement()
{
    if (m_in >= 0)
        close(m_in);
    if (m_fd >= 0)
        close(m_fd);
    if (m_made && !m_replaced)
        unlink(m_copy.c_str());
}

bool PieceReplacement::write(std::string_view bytes)
{
    // After the first failure every later write fails too, and the first reason is kept.
    if (!m_error.empty())
        return false;
    if (m_fd < 0) {
        // A copy left by an earlier run is removed first so that O_EXCL can succeed. O_EXCL stops
        // the copy being opened through a file or link made in between.
        unlink(m_copy.c_str());
        m_fd = open(m_copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        m_made = m_fd >= 0;
        if (m_fd < 0) {
            m_error = std::strerror(errno);
            return false;
        }
    }
    if (!WriteAll(m_fd, bytes)) {
        m_error = std::strerror(errno);
        return false;
    }
    return true;
}

OwnTagging PieceReplacement::finish(bool whole, std::string& error)
{
    if (m_in >= 0) {
        close(m_in);
        m_in = -1;
    }
    // When the piece is not whole or nothing was written, it stays as it was and the destructor
    // removes any copy.
    if (m_error.empty() && (!whole || m_fd < 0))
        return OwnTagging::LeftToRun;
    if (m_error.empty() && replace())
        return OwnTagging::Done;
    error = m_error;
    return OwnTagging::Failed;
}

bool PieceReplacement::replace()
{
    const int fd = m_fd;
    // Cleared before closing, so the destructor never closes this descriptor again, even when
    // close fails.
    m_fd = -1;
    if (close(fd) != 0 || rename(m_copy.c_str(), m_path.c_str()) != 0) {
        m_error = std::strerror(errno);
        return false;
    }
    m_replaced = true;
    return true;
}

} // namespace brisquel
