#pragma once

#include "engine/batch_listener.h"

#include <map>
#include <string>

namespace brisquel {

// The main window's controls that show a batch: lblPB, imgPB (width in twips), Timer1,
// Timer2, the seven imgToolbar images, imgConvert (STOP while a batch runs), the rows of
// LV, the status line, the drop zone.
class BatchWindowControls
{
public:
    virtual ~BatchWindowControls() = default;

    virtual void setProgressCaption(const std::string& text) = 0;
    virtual int progressWidth() const = 0;
    virtual void setProgressWidth(int twips) = 0;
    virtual void setAnimationTimer(bool on) = 0; // Timer2
    virtual void setStartTimer(bool on) = 0;     // Timer1
    virtual void setToolbarEnabled(bool enabled) = 0;
    virtual void setConvertStop(bool stop) = 0;
    // A row's Format column: a percentage, or its format tag again for an empty text.
    virtual void showRowProgress(int row, const std::string& percent) = 0;
    virtual void showRunningStatus(const std::string& text) = 0;
    virtual void showEndStatus(const BatchOutcome& outcome) = 0;
    virtual void openFolder(const std::string& folder) = 0;
    virtual void playReminderSound() = 0;
    virtual void showDropZone() = 0;
    virtual void showMessage(MessageIcon icon, const std::string& title, const std::string& text,
                             const std::string& details) = 0;
};

// The batch as the main window shows it: the bar with its caption, the preparing animation,
// the command controls, and with several files at once each running row's percentage. It
// holds no Qt, so that the driver's tests watch the window's rules themselves.
class BatchWindowView : public BatchListener
{
public:
    explicit BatchWindowView(BatchWindowControls& controls);

    // Tick of Timer2: one step of the bar animation while a file is prepared.
    void onAnimationTick();

    void batchAccepted() override;
    void batchStarted(int atOnce) override;
    void fileStarted(const BatchFile& file) override;
    void fileProgressed(const BatchFile& file, const FileProgress& progress) override;
    void fileEnded(const BatchFile& file, const FileOutcome& outcome) override;
    void fileHeld(const BatchFile& file) override;
    void batchStatus(const BatchStatus& status) override;
    void openOutputFolder(const std::string& folder) override;
    void playReminderSound() override;
    void showDropZone() override;
    void batchEnded(const BatchOutcome& outcome, BatchEnd end) override;
    void showMessage(MessageIcon icon, const std::string& title, const std::string& text,
                     const std::string& details) override;

private:
    void showFindingPauses(const BatchFile& file, const FileProgress& progress);
    // One file at a time, the bar shows the file and the rows keep their format tags; with
    // more at once, each running row shows its file's percentage, and the bar the batch's
    // once two files are under way.
    bool rowsShowFiles() const { return m_atOnce > 1; }
    int running() const { return static_cast<int>(m_phases.size()); }
    bool anyConverting() const;
    void showBar(int twips, const std::string& caption);

    BatchWindowControls& m_controls;
    int m_atOnce = 1;
    // The phase of each file under way, by slot.
    std::map<int, FilePhase> m_phases;
};

} // namespace brisquel
