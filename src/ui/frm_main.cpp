/*
 * Builds and runs the main window, a fixed-size skinned widget. The constructor creates its
 * toolbar images, the convert image, the queue list, the drop areas and the settings panel, and
 * wires them to the window's handlers. load must run after construction: it creates the dialog
 * object, the batch driver and its listeners, reads the setup and options files, scales the form
 * and starts a one-shot timer. That timer's reveal makes the window layered over its skin and
 * centres it. Clicks, shortcut keys and a hidden command box all end in the same handlers, which
 * check the driver's state before acting.
 */
#include "ui/frm_main.h"

#include "engine/batch_driver.h"
#include "input/code_page.h"
#include "input/delete_folder_tree.h"
#include "platform/desktop.h"
#include "platform/make_window_layered.h"
#include "ui/common_dlgs_w.h"
#include "ui/failed_files.h"
#include "ui/frm_options.h"
#include "settings/option_values.h"
#include "settings/options_file.h"
#include "ui/picker_folders.h"
#include "settings/setup_file.h"
#include "ui/accessibility.h"
#include "ui/background_drag.h"
#include "ui/batch_announcer.h"
#include "ui/batch_status_line.h"
#include "ui/centre_on_screen.h"
#include "ui/clickable_label.h"
#include "ui/drop_target.h"
#include "ui/focus_ring.h"
#include "ui/frm_menu.h"
#include "ui/help_page.h"
#include "ui/hot_image.h"
#include "ui/main_window_layout.h"
#include "ui/output_settings_panel.h"
#include "ui/progress_caption.h"
#include "ui/queue_list.h"
#include "ui/scale_form_to_screen.h"
#include "ui/stop_control.h"
#include "ui/tahoma.h"
#include "ui/window_shortcuts.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QTimer>
#include <QUrl>


namespace brisquel {
namespace {

// Given to MakeWindowLayered together with the skin image in reveal.
constexpr QRgb KeyColour = 0xFF00FF;
// The window definition stores "Drag && Drop Files Here", where "&&" shows one ampersand;
// a QLabel shows its text as it is.
constexpr char DropHintCaption[] = QT_TRANSLATE_NOOP("MainWindow", "Drag & Drop Files Here");
// The word the Delete key writes into the hidden command box; dispatchCommand compares text
// against it.
constexpr char RemoveSelectedWord[] = "RemoveSelected";

QTimer* MakeTimer(QObject* parent, const char* name, int ms, bool singleShot)
{
    // Parented to the window, so each timer is deleted with it.
    auto* timer = new QTimer(parent);
    timer->setObjectName(QString::fromLatin1(name));
    timer->setInterval(ms);
    timer->setSingleShot(singleShot);
    return timer;
}

} // namespace

// When the context gives no code page, the shared UTF-8 one is used.
frmMain::frmMain(MainWindowContext context)
    // A minimise box too, so that a long batch can be put aside.
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                           | Qt::WindowMinimizeButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_context(std::move(context))
    , m_desktop(*m_context.desktop)
    , m_art(DrawSkinArtwork(qApp->devicePixelRatio()))
    , m_codePage(m_context.codePage ? m_context.codePage : &SharedUtf8CodePage())
    , m_pickerFolders(std::make_unique<PickerFolders>(QString::fromStdString(m_context.musicFolder),
                                                      QString::fromStdString(m_context.homeFolder)))
{
    InstallAccessibility();
    setObjectName(QStringLiteral("frmMain"));
    setFixedSize(layout::Client);
    setFont(Tahoma(8.25));
    setMouseTracking(true);
    setWindowIcon(QIcon(m_art.logo));
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The order matters: connectHotImages and connectKeys use the images that createControls
    // makes, and NameMainWindowControls runs once all controls exist.
    createControls();
    connectHotImages();
    NameMainWindowControls(*this);
    connectKeys();
    // Not kept in a member; when a drag over the bare background ends, it calls
    // finishBackgroundSequence.
    new BackgroundDrag(*this, [this] { finishBackgroundSequence(); });
}

frmMain::~frmMain() = default;

void frmMain::createControls()
{
    // Seven toolbar images, indexes 0 to 6, each with its own highlight and disabled picture;
    // onToolbarClick turns the index into an action.
    for (int i = 0; i < 7; ++i) {
        m_imgToolbar[i] = new HotImage(QStringLiteral("imgToolbar%1").arg(i), layout::Toolbar[i], this);
        m_imgToolbar[i]->setHighlightPicture(m_art.buttonData[i]);
        m_imgToolbar[i]->setDisabledPicture(m_art.buttonDisabled[i]);
        m_imgToolbar[i]->setCursor(m_art.hand);
    }
    // Image 5 stays hidden, and onToolbarClick gives it no action.
    m_imgToolbar[5]->hide();
    m_imgConvert = new HotImage(QStringLiteral("imgConvert"), layout::Convert, this);
    m_imgConvert->setHighlightPicture(m_art.convertData);
    m_imgConvert->setCursor(m_art.hand);
    // The stop action does nothing until load has created the driver.
    m_stop = new StopControl(*m_imgConvert, m_art, *this, [this] {
        if (m_driver)
            m_driver->requestStop();
    });

    m_LV = new QueueList(m_queue, this);
    m_LV->setGeometry(layout::List);
    new FocusRing(*m_LV, layout::ListFrame, layout::ListFrameRadius, this);

    m_picText = new QWidget(this);
    m_picText->setObjectName(QStringLiteral("picText"));
    m_picText->setGeometry(layout::EmptyHint);
    m_picText->setAutoFillBackground(true);
    m_picText->setPalette(QPalette(Qt::white));
    m_lblText = new QLabel(QCoreApplication::translate("MainWindow", DropHintCaption), m_picText);
    m_lblText->setObjectName(QStringLiteral("lblText"));
    m_lblText->setGeometry(m_picText->rect());
    m_lblText->setAlignment(Qt::AlignCenter);
    m_lblText->setFont(Tahoma(9, QFont::Bold));
    m_lblText->setStyleSheet(QStringLiteral("color: rgb(128, 128, 128);"));

    m_picDrop = new DropTarget(QStringLiteral("picDrop"), this);
    m_picDrop->setAutoFillBackground(true);
    m_picDrop->setPalette(QPalette(Qt::white));
    m_picDrop->setHint(
        QCoreApplication::translate("MainWindow", "Drop to add to the list"),
        QCoreApplication::translate("MainWindow", "Files join the queue in the order dropped; folders are searched"));
    // Shown over the list when a drag enters it, and hidden again by a click on it or when a drag
    // over the background ends.
    m_picDrop->hide();

    m_picDrag = new DropTarget(QStringLiteral("picDrag"), this);
    m_picDrag->setGeometry(layout::DropZone);
    m_picDrag->setToolTip(QCoreApplication::translate("MainWindow", "Drag media files onto this DropZone"));
    m_picDrag->hide();

    // The command box that carries command words from the menu owner; never shown.
    m_txtAction = new QLineEdit(this);
    m_txtAction->setObjectName(QStringLiteral("txtAction"));
    m_txtAction->setFocusPolicy(Qt::NoFocus);
    m_txtAction->hide();

    m_panel = new OutputSettingsPanel(*this, m_desktop, *m_pickerFolders, m_context.defaultOutputFolder);

    m_imgPB = new QLabel(this);
    m_imgPB->setObjectName(QStringLiteral("imgPB"));
    m_imgPB->setPixmap(m_art.barFill);
    m_imgPB->setScaledContents(true);
    // Starts zero pixels wide at the bar's place; load sets its width through setProgressWidth.
    m_imgPB->setGeometry(layout::Bar.x(), layout::Bar.y(), 0, layout::Bar.height());

    m_lblPB = new ProgressCaption(QStringLiteral("0%"), this);
    m_lblPB->setObjectName(QStringLiteral("lblPB"));
    m_lblPB->setGeometry(layout::Percentage);
    m_lblPB->setAlignment(Qt::AlignCenter);
    m_lblPB->setFont(Tahoma(7.5, QFont::Bold));
    m_lblPB->setStyleSheet(QStringLiteral("color: rgb(15, 30, 60); background: transparent;"));

    auto* web = new ClickableLabel(this);
    connect(web, &ClickableLabel::clicked, this, &frmMain::openHelpPage);
    m_lblWeb = web;
    m_lblWeb->setObjectName(QStringLiteral("lblWeb"));
    m_lblWeb->setGeometry(layout::Web);
    QFont webFont = Tahoma(8.25);
    webFont.setUnderline(true);
    m_lblWeb->setFont(webFont);
    m_lblWeb->setCursor(m_art.hand);
    m_lblWeb->setToolTip(HelpPageUrl(m_context.programFolder, m_context.language).toString());

    m_status = new BatchStatusLine(this);
    connect(m_status, &BatchStatusLine::reportRequested, this,
            [this](const QString& file) { m_desktop.openUrl(QUrl::fromLocalFile(file)); });
    connect(m_status, &BatchStatusLine::requeueRequested, this, &frmMain::queueFailedAgain);
    // The end text speaks of the list as the batch left it.
    for (auto rowsChanged : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved}) {
        connect(m_LV->model(), rowsChanged, m_status, [this] {
            if (!m_driver || !m_driver->isActive())
                m_status->dropEndText();
        });
    }

    // Over the skin, only the bare background is the background: a pointer over any control
    // must not run the background sequence.
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        control->setAttribute(Qt::WA_NoMousePropagation);

    // The list goes in just before the panel's last control, so Tab reaches it right before that
    // one. For example, a panel order a, b, c becomes a, b, list, c, and each neighbouring pair is
    // chained.
    QList<QWidget*> order = m_panel->tabOrder();
    order.insert(order.size() - 1, m_LV);
    for (int i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);

    // Timer1 fires once after 100 ms, Timer2 repeats every 50 ms and Timer3 fires once after 50
    // ms. Only Timer3 is connected here; the other two call the driver and the batch view, so load
    // connects them after it creates the driver.
    m_timer1 = MakeTimer(this, "Timer1", 100, true);
    m_timer2 = MakeTimer(this, "Timer2", 50, false);
    m_timer3 = MakeTimer(this, "Timer3", 50, true);
    connect(m_timer3, &QTimer::timeout, this, &frmMain::reveal);

    // A drag entering the list shows the overlay. A drop on the overlay goes to onOverlayDrop,
    // while a drop on the list itself or on the drop zone goes to onPlainDrop.
    connect(m_LV, &QueueList::dragEntered, m_picDrop, &QWidget::show);
    connect(m_LV, &QueueList::dropped, this, &frmMain::onPlainDrop);
    connect(m_picDrop, &DropTarget::dropped, this, &frmMain::onOverlayDrop);
    connect(m_picDrop, &DropTarget::clicked, m_picDrop, &QWidget::hide);
    connect(m_picDrag, &DropTarget::dropped, this, &frmMain::onPlainDrop);
    connect(m_picDrag, &DropTarget::clicked, this, &frmMain::onDropZoneClick);
    // Every change of text runs dispatchCommand, including the emptying that dispatchCommand does
    // itself; empty text matches no word.
    connect(m_txtAction, &QLineEdit::textChanged, this, &frmMain::dispatchCommand);
}

void frmMain::connectHotImages()
{
    for (int i = 0; i < 7; ++i) {
        HotImage* image = m_imgToolbar[i];
        // All toolbar pictures are cleared before this image lights, so only one toolbar image is
        // lit at a time.
        connect(image, &HotImage::moved, this, [this, image] {
            clearToolbarPictures();
            image->light();
        });
        connect(image, &HotImage::pressed, this, &frmMain::clearToolbarPictures);
        connect(image, &HotImage::clicked, this, [this, i] { onToolbarClick(i); });
    }
    connect(m_imgConvert, &HotImage::moved, m_imgConvert, &HotImage::light);
    connect(m_imgConvert, &HotImage::pressed, m_imgConvert, &HotImage::clearPicture);
    // One image both starts and stops a batch: a click while the driver is active asks it to stop.
    // Before load there is no driver, and a click does nothing.
    connect(m_imgConvert, &HotImage::clicked, this, [this] {
        if (m_driver && m_driver->isActive())
            m_driver->requestStop();
        else if (m_driver)
            m_driver->StartConversion();
    });
}

// Every key acts as its image does. Escape belongs to the STOP state (StopControl), which
// arms it only while a batch runs.
void frmMain::connectKeys()
{
    auto* keys = new WindowShortcuts(*this);
    keys->add(*m_imgToolbar[0], Qt::CTRL | Qt::Key_O);
    keys->add(*m_imgToolbar[6], Qt::CTRL | Qt::SHIFT | Qt::Key_O);
    // Menu and Shift+F10 open the remove menu at the list's row, not at the pointer as a click
    // does; Delete goes through the command word and dispatchCommand.
    keys->add(*m_imgToolbar[1], Qt::Key_Menu, [this] { openRemoveMenuAtRow(); }, m_LV);
    keys->add(*m_imgToolbar[1], Qt::SHIFT | Qt::Key_F10, [this] { openRemoveMenuAtRow(); }, m_LV);
    keys->add(
        QKeySequence::Delete, *m_imgToolbar[1],
        [this] { m_txtAction->setText(QString::fromLatin1(RemoveSelectedWord)); }, m_LV);
    keys->add(*m_imgToolbar[2], Qt::CTRL | Qt::Key_Comma);
    keys->add(*m_imgToolbar[3], Qt::Key_F1);
    keys->add(*m_imgToolbar[4], Qt::CTRL | Qt::Key_Q);
    // Only ever a start: while a batch runs, the start image may stand for something else.
    keys->add(*m_imgConvert, Qt::CTRL | Qt::Key_Return, [this] {
        // Checks isRunning here, while a click on the image checks isActive.
        if (m_driver && !m_driver->isRunning())
            m_driver->StartConversion();
    });
}

void frmMain::load()
{
    move(100 / layout::TwipsPerPixel - width(), 100 / layout::TwipsPerPixel - height());
    m_objDialog = std::make_unique<CommonDlgsW>(m_desktop);
    m_pump.processPending();
    setProgressWidth(0);
    // The driver reports a failure text through this callback, which shows it in a critical
    // message box titled with the window's title.
    m_driver = std::make_unique<BatchDriver>(
        *this, m_batchView, m_pump,
        [this](const std::string& text) {
            m_desktop.showMessage(this, Desktop::Icon::Critical, windowTitle(), QString::fromStdString(text));
        },
        m_context.converterSilenceLimit);
    m_batchAnnouncer = std::make_unique<BatchAnnouncer>(m_announcer, [this] { return isActiveWindow(); });
    m_driver->addListener(*m_batchAnnouncer);
    m_failedFiles = std::make_unique<FailedFiles>(m_queue);
    // Both listeners are added before any batch can start, so FailedFiles gets batchStarted before
    // any file event.
    m_driver->addListener(*m_failedFiles);
    // Connected here and not in createControls, because the handler calls m_driver, which exists
    // only from this point.
    connect(m_timer1, &QTimer::timeout, this, [this] {
        m_driver->onStartTimerTick();
        // A close that came during the batch waited for it to unwind.
        if (m_closePending)
            close();
    });
    connect(m_timer2, &QTimer::timeout, this, [this] { m_batchView.onAnimationTick(); });
    // setDefaults runs before LoadSetupFile, so whatever the file loads is applied over the
    // defaults rather than being replaced by them.
    m_panel->setDefaults();
    // Only the label itself: its tooltip is a child window that would be transparent too.
    m_lblWeb->setStyleSheet(QStringLiteral("#lblWeb { color: rgb(48, 70, 84); background: transparent; }"));
    LoadSetupFile(m_context.settingsFolder, *m_panel, m_context.defaultOutputFolder);
    // The version is built from three fixed numbers, giving "Ver 1.0.0".
    setWindowTitle(QCoreApplication::translate("MainWindow", "Brisquel - Ver %1.%2.%3").arg(1).arg(0).arg(0));
    m_lblWeb->setText(QCoreApplication::translate("MainWindow", "Brisquel - Help"));
    // The caption is the maker's, of any length: the label grows to the right to show it.
    m_lblWeb->resize(std::max(m_lblWeb->width(), m_lblWeb->sizeHint().width()), m_lblWeb->height());
    m_pump.processPending();
    LoadOptionsFile(m_context.settingsFolder);
    const ScreenScale scale = ScreenScaleOf(*this);
    // The panel's path box is found by its object name; the scaling callback then scales its font
    // again by the vertical factor ky.
    auto* path = findChild<QLineEdit*>(QStringLiteral("txtPath"));
    ScaleFormToScreen(*this, scale, [&] {
        // This one font is scaled twice, down and then across.
        QFont font = path->font();
        font.setPointSizeF(font.pointSizeF() * scale.ky);
        path->setFont(font);
    });
    update();
    // reveal runs 50 ms later, after load has returned and the window's pending events have been
    // handled.
    m_timer3->start();
    // The overlay takes the list's geometry only now, after scaling has resized and moved the
    // list.
    m_picDrop->setGeometry(m_LV->geometry());
    m_LV->setFocus();
    // The scratch folder is emptied last; the callback lets pending events run between the steps
    // of the deletion.
    DeleteFolderTree(m_context.scratchFolder, [this] { m_pump.processPending(); });
}

void frmMain::reveal()
{
    m_timer3->stop();
    MakeWindowLayered(*this, m_art.skin.toImage(), KeyColour);
    CentreOnScreen(*this);
    m_pump.processPending();
    // Emitted only once the window is layered, centred and its pending events have run.
    emit revealed();
}

void frmMain::SaveSettingsAndExit()
{
    // The settings are written before the window closes.
    SaveSetupFile(m_context.settingsFolder, *m_panel);
    close();
}

void frmMain::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // With WA_OpaquePaintEvent set in the constructor, Qt does not clear the background first, so
    // this pixmap is all that gets painted.
    painter.drawPixmap(0, 0, m_art.skin);
}

// Steps 3 to 5 of the background sequence, run once a drag has ended.
void frmMain::finishBackgroundSequence()
{
    m_picDrop->hide();
    clearToolbarPictures();
    m_imgConvert->clearPicture();
}

void frmMain::clearToolbarPictures()
{
    for (HotImage* image : m_imgToolbar)
        image->clearPicture();
}

void frmMain::onToolbarClick(int index)
{
    switch (index) {
    // Index 6 adds a folder; index 5 and any other index do nothing.
    case 0: addFile(); break;
    case 6: AddFolder(); break;
    case 1: openRemoveMenu(QCursor::pos()); break;
    case 2: showSettings(); break;
    case 3: openHelpPage(); break;
    case 4: SaveSettingsAndExit(); break;
    default: break;
    }
}

// A search that another one's yield let in must not take the outer one's caption away.
void frmMain::restoreHintCaption()
{
    // m_searches counts the searches still under way, so the caption comes back only when the
    // outermost one ends.
    if (m_searches == 0)
        m_lblText->setText(QCoreApplication::translate("MainWindow", DropHintCaption));
}

void frmMain::dispatchCommand(const QString& text)
{
    // RemoveSelected is the only word acted on; any other text is simply cleared.
    if (text == QLatin1String(RemoveSelectedWord))
        removeSelectedRow();
    // Emptied after every word, so the same word written again is a change again.
    m_txtAction->setText(QString());
}

void frmMain::updateEmptyHint()
{
    // The hint box shows only while the queue has no top-level rows.
    m_picText->setVisible(m_LV->topLevelItemCount() == 0);
}

void frmMain::showSettings()
{
    frmOptions options(m_desktop, m_context.settingsFolder, this);
    options.load();
    // exec blocks until the dialog closes; the dialog lives on the stack and is destroyed when
    // this method returns.
    options.exec();
}

void frmMain::openHelpPage()
{
    m_desktop.openUrl(HelpPageUrl(m_context.programFolder, m_context.language));
}

} // namespace brisquel
