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

PieceReplacement::PieceReplacement(const std::string& piece) : m_piece(piece), m_copy(FlacPieceTemporary(piece))
{
    unlink(m_copy.c_str());
    m_fd = open(m_copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (m_fd < 0)
        m_error = std::strerror(errno);
}

PieceReplacement::~PieceReplacement()
{
    if (m_fd >= 0)
        close(m_fd);
    if (!m_replaced)
        unlink(m_copy.c_str());
}

bool PieceReplacement::write(std::string_view bytes)
{
    if (m_fd < 0 || !m_error.empty())
        return false;
    if (!WriteAll(m_fd, bytes)) {
        m_error = std::strerror(errno);
        return false;
    }
    return true;
}

OwnTagging PieceReplacement::finish(bool whole, std::string& error)
{
    if (m_error.empty() && !whole)
        return OwnTagging::LeftToRun;
    if (m_error.empty() && replace())
        return OwnTagging::Done;
    error = m_error;
    return OwnTagging::Failed;
}

bool PieceReplacement::replace()
{
    if (m_fd < 0 || !m_error.empty())
        return false;
    const int fd = m_fd;
    m_fd = -1;
    if (close(fd) != 0 || rename(m_copy.c_str(), m_piece.c_str()) != 0) {
        m_error = std::strerror(errno);
        return false;
    }
    m_replaced = true;
    return true;
}

OwnTagging TagOpenPiece(const std::string& piece, const std::function<OwnTagging(int fd, std::size_t size)>& tag)
{
    const int fd = OpenRegularFile(piece);
    if (fd < 0)
        return OwnTagging::LeftToRun;
    struct stat info {};
    const OwnTagging tagged =
        fstat(fd, &info) == 0 ? tag(fd, static_cast<std::size_t>(info.st_size)) : OwnTagging::LeftToRun;
    close(fd);
    return tagged;
}

} // namespace brisquel
