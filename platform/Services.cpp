#include "platform/Services.h"

#include "platform/Application.h"
#include "platform/Threads.h"
#include "platform/Toolbar.h"
#include "platform/Window.h"
#include "platform/qt/ColourQt.h"
#include "platform/qt/PrintPage.h"
#include "platform/qt/WindowState.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpacerItem>
#include <QStyle>
#include <QTextBoundaryFinder>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <memory>
#include <string_view>

namespace platform
{

namespace
{

// A run of a line's characters: blanks, or characters other than blanks, which may be a path.
struct TextRun
{
    size_t start = 0;
    size_t end = 0;
    bool path = false;
};
std::vector<TextRun> runsOf(std::string_view line);

// The answers of each MB_ type's buttons, left to right.
std::vector<int32_t> answersOf(uint32_t type)
{
    switch (type & MB_TYPEMASK)
    {
    case MB_OKCANCEL:
        return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE:
        return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL:
        return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
        return {IDYES, IDNO};
    case MB_RETRYCANCEL:
        return {IDRETRY, IDCANCEL};
    default:
        return {IDOK};
    }
}

// The answer of a box closed without a button pressed (by its title bar, with its owner, or for a
// close that waits): the answer that goes on with nothing done, never Yes.
int32_t unansweredBoxAnswer(const std::vector<int32_t>& answers)
{
    for (int32_t cautious : {IDCANCEL, IDNO})
        if (std::find(answers.begin(), answers.end(), cautious) != answers.end())
            return cautious;
    return answers.front();
}

const char* buttonText(int32_t answer)
{
    switch (answer)
    {
    case IDCANCEL:
        return "Cancel";
    case IDABORT:
        return "&Abort";
    case IDRETRY:
        return "&Retry";
    case IDIGNORE:
        return "&Ignore";
    case IDYES:
        return "&Yes";
    case IDNO:
        return "&No";
    default:
        return "OK";
    }
}

QWidget* ownerWidget(WindowHandle owner)
{
    if (WindowState* state = WindowState::of(owner))
        return state->widget->window();
    return mainWindowWidget();
}

// Runs a modal toolkit dialog: no library idle inside, as in every modal loop. False when a close
// that waits for the modal loops ended it, or kept it from showing at all: it is then rejected.
bool runModal(QDialog& dialog)
{
    bool ended = false;
    ModalScope scope([&] {
        ended = true;
        dialog.reject();
    });
    if (!scope.runs())
        return false;
    dialog.exec();
    return !ended;
}

uint32_t fromQColor(const QColor& colour)
{
    return static_cast<uint32_t>(colour.red()) | (static_cast<uint32_t>(colour.green()) << 8) |
        (static_cast<uint32_t>(colour.blue()) << 16);
}

// The customise dialog: the buttons on offer at the left, the bar's buttons by name at the right.
void runToolbarCustomizeDialog(Toolbar& toolbar)
{
    WindowState* bar = WindowState::of(toolbar.handle());
    QDialog dialog(bar != nullptr ? bar->widget->window() : mainWindowWidget());
    dialog.setObjectName(QStringLiteral("CustomizeToolbar"));
    dialog.setWindowTitle(QStringLiteral("Customize Toolbar"));
    auto* available = new QListWidget(&dialog);
    available->setObjectName(QStringLiteral("AvailableButtons"));
    auto* current = new QListWidget(&dialog);
    current->setObjectName(QStringLiteral("ToolbarButtons"));
    auto* add = new QPushButton(QStringLiteral("&Add ->"), &dialog);
    auto* remove = new QPushButton(QStringLiteral("<- &Remove"), &dialog);
    auto* up = new QPushButton(QStringLiteral("Move &Up"), &dialog);
    auto* down = new QPushButton(QStringLiteral("Move &Down"), &dialog);
    auto* close = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    auto* middle = new QVBoxLayout;
    for (QPushButton* b : {add, remove, up, down})
        middle->addWidget(b);
    middle->addStretch();
    auto* row = new QHBoxLayout;
    row->addWidget(available);
    row->addLayout(middle);
    row->addWidget(current);
    auto* outer = new QVBoxLayout(&dialog);
    outer->addLayout(row);
    outer->addWidget(close);
    QObject::connect(close, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    auto fill = [&] {
        available->clear();
        const std::vector<AvailableButton> offeredButtons = toolbar.availableButtons();
        for (const AvailableButton& offered : offeredButtons)
            available->addItem(QString::fromStdString(offered.text));
        const int selected = current->currentRow();
        current->clear();
        for (int i = 0; i < toolbar.buttonCount(); ++i)
            current->addItem(QString::fromStdString(toolbar.buttonName(i, offeredButtons)));
        current->setCurrentRow(std::min(selected, current->count() - 1));
    };
    auto step = [&](auto action) {
        guardedCall([&] {
            if (action())
                fill();
        });
    };
    QObject::connect(add, &QPushButton::clicked, [&] {
        step([&] {
            return toolbar.customizeInsert(current->currentRow() < 0 ? toolbar.buttonCount() : current->currentRow(),
                                           available->currentRow());
        });
    });
    QObject::connect(remove, &QPushButton::clicked,
                     [&] { step([&] { return toolbar.customizeRemove(current->currentRow()); }); });
    QObject::connect(up, &QPushButton::clicked, [&] {
        const int at = current->currentRow();
        step([&] { return toolbar.customizeMove(at, at - 1); });
        current->setCurrentRow(std::max(at - 1, 0));
    });
    QObject::connect(down, &QPushButton::clicked, [&] {
        const int at = current->currentRow();
        step([&] { return toolbar.customizeMove(at, at + 1); });
        current->setCurrentRow(std::min(at + 1, current->count() - 1));
    });
    fill();
    runModal(dialog);
}

// A box wraps its text where a line breaker may: at blanks, but also after a '-' and the like, which
// would split a folder name, while a long run without a blank (a path, a line of a broken file)
// would widen it beyond the screen. Inside a run a zero-width space after each '/' lets a path wrap
// between its folder names, one where a part between such places would overflow a line of `width`
// lets a part longer than a line wrap, and a word joiner keeps every other place together.
QString breakableText(const QString& line, const QFontMetrics& metrics, int width)
{
    constexpr QChar breakHere(0x200B);
    constexpr QChar joinHere(0x2060);
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, line);
    QString broken;
    QString part;
    for (qsizetype index = 0; index < line.size(); ++index)
    {
        const QChar character = line[index];
        if (!part.isEmpty() && !character.isSpace() && !character.isLowSurrogate())
        {
            breaks.setPosition(index);
            if (metrics.horizontalAdvance(part + character) > width)
            {
                broken += part + breakHere;
                part.clear();
            }
            else if (breaks.isAtBoundary())
                part += joinHere;
        }
        part += character;
        const bool runGoesOn = index + 1 < line.size() && !line[index + 1].isSpace();
        if (character.isSpace() || (character == '/' && runGoesOn))
        {
            broken += character.isSpace() ? part : part + breakHere;
            part.clear();
        }
    }
    return broken + part;
}

// Each line of `text` made breakable as a box breaks it at `width`.
QString breakableLines(const QString& text, const QFontMetrics& metrics, int width)
{
    QStringList lines = text.split('\n');
    for (QString& line : lines)
        line = breakableText(line, metrics, width);
    return lines.join('\n');
}

// The height of `breakable` (text made breakable at `width`) wrapped at `width` as a box wraps it.
int wrappedHeight(const QString& breakable, const QFontMetrics& metrics, int width)
{
    const int lineSpacing = std::max(1, metrics.lineSpacing());
    int lines = 0;
    for (const QString& line : breakable.split('\n'))
    {
        const QRect wrapped = metrics.boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, line);
        lines += std::max(1, (wrapped.height() + lineSpacing - 1) / lineSpacing);
    }
    return lines * lineSpacing;
}

// A box is at least half the screen wide, up to 500 pixels, and its icon and margins take some of
// that: its text wraps at this width or a wider one.
int boxWrapWidth(const QRect& screen)
{
    return std::max(100, std::min(screen.width() / 2, 500) - 120);
}

// The lines of `text` that fit half the height of `screen` once wrapped as a box wraps them, made
// breakable for that; "..." stands for the rest.
QString textFittingScreen(const QString& text, const QFontMetrics& metrics, const QRect& screen)
{
    const int wrapWidth = boxWrapWidth(screen);
    const int lineSpacing = std::max(1, metrics.lineSpacing());
    const int lineLimit = std::max(3, screen.height() / 2 / lineSpacing);
    QStringList kept;
    int used = 0;
    for (const QString& line : text.split('\n'))
    {
        const QString breakable = breakableText(line, metrics, wrapWidth);
        const int wrapped = wrappedHeight(breakable, metrics, wrapWidth) / lineSpacing;
        if (used + wrapped > lineLimit)
        {
            kept << "...";
            break;
        }
        used += wrapped;
        kept << breakable;
    }
    return kept.join('\n');
}

// A part of a box's text, made breakable: words, always shown whole, or a path in a field of
// `height` pixels that scrolls what does not fit.
struct BoxTextPart
{
    QString text;
    bool scrolls = false;
    int height = 0;
};

// How a box shows `text` in its room, half the height of `screen`: whole, when it fits there.
// Else each path of more than two lines goes into a field of its own, `fieldFrame` pixels (its
// frame and scroll bar) narrower than the text, and the words between stay whole and in view: the
// fields share what room the words leave, each at least three lines high or as high as its path.
// Only where the words alone take the room are the lines beyond it left out, "..." standing for
// them.
std::vector<BoxTextPart> boxTextParts(const std::string& text, const QFontMetrics& metrics, const QRect& screen,
                                      int fieldFrame)
{
    const int wrapWidth = boxWrapWidth(screen);
    const int fieldWidth = std::max(50, wrapWidth - fieldFrame);
    const int lineSpacing = std::max(1, metrics.lineSpacing());
    const int room = std::max(3, screen.height() / 2 / lineSpacing) * lineSpacing;
    const QString whole = QString::fromStdString(text);
    if (QString breakable = breakableLines(whole, metrics, wrapWidth); wrappedHeight(breakable, metrics, wrapWidth) <= room)
        return {{std::move(breakable)}};

    std::vector<BoxTextPart> parts;
    std::string words;
    auto endWords = [&] {
        const size_t first = words.find_first_not_of(" \t\n");
        if (first != std::string::npos)
        {
            const QString shown =
                QString::fromStdString(words.substr(first, words.find_last_not_of(" \t\n") + 1 - first));
            QString breakable = breakableLines(shown, metrics, wrapWidth);
            const int height = wrappedHeight(breakable, metrics, wrapWidth);
            parts.push_back({std::move(breakable), false, height});
        }
        words.clear();
    };
    for (size_t start = 0; start <= text.size();)
    {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = std::string_view(text).substr(start, end - start);
        for (const TextRun& run : runsOf(line))
        {
            const std::string_view part = line.substr(run.start, run.end - run.start);
            QString breakable =
                run.path ? breakableText(QString::fromUtf8(part.data(), static_cast<qsizetype>(part.size())), metrics,
                                         fieldWidth)
                         : QString();
            const int pathHeight = run.path ? wrappedHeight(breakable, metrics, fieldWidth) : 0;
            if (pathHeight <= 2 * lineSpacing)
            {
                words += part;
                continue;
            }
            endWords();
            parts.push_back({std::move(breakable), true, pathHeight});
        }
        if (end < text.size())
            words += '\n';
        start = end + 1;
    }
    endWords();

    int wordsHeight = 0;
    int leastFieldsHeight = 0;
    std::vector<BoxTextPart*> fields;
    for (BoxTextPart& part : parts)
    {
        wordsHeight += part.scrolls ? 0 : part.height;
        leastFieldsHeight += part.scrolls ? std::min(part.height, 3 * lineSpacing) : 0;
        if (part.scrolls)
            fields.push_back(&part);
    }
    if (fields.empty() || wordsHeight + leastFieldsHeight > room)
        return {{textFittingScreen(whole, metrics, screen)}};
    // The lowest fields first: what one does not need is left for the others.
    std::sort(fields.begin(), fields.end(),
              [](const BoxTextPart* one, const BoxTextPart* other) { return one->height < other->height; });
    int left = room - wordsHeight;
    for (size_t index = 0; index < fields.size(); ++index)
    {
        const int share = left / static_cast<int>(fields.size() - index) / lineSpacing * lineSpacing;
        fields[index]->height = std::min(fields[index]->height, share);
        left -= fields[index]->height;
    }
    return parts;
}

// Puts the parts of a box's text in place of the box's label: the words in labels, each path in a
// field that scrolls it, one below the other. Called once the box is laid out for good: setting
// its icon lays it out anew.
void showTextParts(QMessageBox& box, const std::vector<BoxTextPart>& parts, int width)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    const int index = grid != nullptr && label != nullptr ? grid->indexOf(label) : -1;
    if (index < 0)
        return;
    int row = 0, column = 0, rows = 0, columns = 0;
    grid->getItemPosition(index, &row, &column, &rows, &columns);
    auto* shown = new QWidget(&box);
    shown->setObjectName(QStringLiteral("BoxText"));
    shown->setMinimumWidth(width);
    auto* stack = new QVBoxLayout(shown);
    stack->setContentsMargins(0, 0, 0, 0);
    for (const BoxTextPart& part : parts)
    {
        auto* text = new QLabel(part.text);
        text->setTextFormat(Qt::PlainText);
        text->setWordWrap(true);
        text->setTextInteractionFlags(label->textInteractionFlags());
        if (!part.scrolls)
        {
            text->setObjectName(QStringLiteral("BoxTextWords"));
            stack->addWidget(text);
            continue;
        }
        text->setObjectName(QStringLiteral("BoxTextPath"));
        text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        auto* field = new QScrollArea;
        field->setObjectName(QStringLiteral("BoxTextPathField"));
        field->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        field->setWidgetResizable(true);
        field->setWidget(text);
        field->setProperty("allottedHeight", part.height);
        field->setFixedHeight(part.height + 2 * field->frameWidth());
        stack->addWidget(field);
    }
    label->hide();
    grid->addWidget(shown, row, column, rows, columns);
}

// Widens the box so that the window manager's title bar shows its caption whole beside the
// window's icon and three buttons (a short text would otherwise cut "Error: Text to Value
// Conversion"). The title font is the toolkit's title-bar font, which is the desktop's where the
// desktop says which it is and the text's otherwise; window managers draw it bold, and often
// larger than the text, some up to twice its size: room is left for twice. A title bar is about
// twice as high as its font, its icon and buttons are as wide as it is high, and its paddings take
// about as much again. The box stays within three quarters of the screen's width. Called once the
// box is laid out for good: setting its icon lays it out anew.
void fitCaption(QMessageBox& box, const QRect& screen)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (grid == nullptr)
        return;
    QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
    titleFont.setBold(true);
    if (titleFont.pointSizeF() > 0)
        titleFont.setPointSizeF(titleFont.pointSizeF() * 2);
    else
        titleFont.setPixelSize(titleFont.pixelSize() * 2);
    const QFontMetrics title(titleFont);
    const int titleBar = 2 * title.height();
    const int width = std::min(title.horizontalAdvance(box.windowTitle()) + 5 * titleBar, screen.width() * 3 / 4);
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

// A message box within three quarters of its screen's width, as its caption's room is: the toolkit
// widens a box to its caption up to the whole width of a screen 1024 pixels wide or less, which
// the window manager's frame then takes beyond the screen. Once its width is known, a field that
// scrolls a path is made no higher than the path needs there.
class ScreenFittedMessageBox : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        fitToScreen();
        if (!event->spontaneous())
            adjustPosition(parentWidget());
    }

    // The toolkit sizes a box anew whenever its layout asks to be done again.
    bool event(QEvent* event) override
    {
        const bool handled = QMessageBox::event(event);
        if (event->type() == QEvent::LayoutRequest && isVisible())
            fitToScreen();
        return handled;
    }

private:
    void fitToScreen()
    {
        const int widest = screen() != nullptr ? screen()->availableGeometry().width() * 3 / 4 : width();
        const QList<QScrollArea*> fields = findChildren<QScrollArea*>(QStringLiteral("BoxTextPathField"));
        if ((width() <= widest && fields.isEmpty()) || layout() == nullptr)
            return;
        const int boxWidth = std::min(width(), widest);
        setFixedSize(boxWidth, height());
        bool heightsChanged = false;
        for (QScrollArea* field : fields)
        {
            const int needed = field->widget()->heightForWidth(field->viewport()->width());
            const int height = std::min(field->property("allottedHeight").toInt(), needed) + 2 * field->frameWidth();
            heightsChanged = heightsChanged || height != field->height();
            field->setFixedHeight(height);
        }
        // The layouts keep the heights they measured before, and the smallest size of the text
        // they gave it: measured anew, the text's first.
        if (heightsChanged)
            if (QWidget* text = findChild<QWidget*>(QStringLiteral("BoxText")); text != nullptr && text->layout())
            {
                text->layout()->invalidate();
                text->layout()->activate();
            }
        layout()->invalidate();
        layout()->activate();
        setFixedSize(boxWidth,
                     layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(boxWidth)
                                                   : layout()->totalMinimumSize().height());
        QCoreApplication::removePostedEvents(this, QEvent::LayoutRequest);
    }
};

// Asks `service` (null: the one in use there and then) on the user-interface thread for a caller
// on another thread; a stop of the calling worker ends the wait.
int32_t askOnUiThread(InteractionService* service, MessageBoxRequest request)
{
    if (!request.stop.stop_possible())
        request.stop = currentWorkerStopToken();
    auto answer = std::make_shared<int32_t>(messageBoxStopped);
    const std::stop_token stop = request.stop;
    auto ask = [service, answer, request = std::move(request)] {
        *answer = (service != nullptr ? *service : interactionService()).messageBox(request);
    };
    return runOnUiThread(std::move(ask), stop) ? *answer : messageBoxStopped;
}

class DesktopInteraction : public InteractionService
{
public:
    int32_t messageBox(const MessageBoxRequest& request) override
    {
        if (!isUiThread())
            return askOnUiThread(this, request);
        ScreenFittedMessageBox box(ownerWidget(request.owner));
        box.setWindowTitle(QString::fromStdString(boxTextShown(request.caption)));
        const QRect screen = box.screen() != nullptr ? box.screen()->availableGeometry() : QRect(0, 0, 640, 480);
        const int fieldFrame = box.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &box) +
            2 * box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &box);
        const std::vector<BoxTextPart> parts =
            boxTextParts(boxTextShown(request.text), QFontMetrics(box.font()), screen, fieldFrame);
        const bool inParts = parts.size() > 1 || parts.front().scrolls;
        box.setText(inParts ? QString() : parts.front().text);
        switch (request.type & MB_ICONMASK)
        {
        case MB_ICONERROR:
            box.setIcon(QMessageBox::Critical);
            break;
        case MB_ICONQUESTION:
            box.setIcon(QMessageBox::Question);
            break;
        case MB_ICONEXCLAMATION:
            box.setIcon(QMessageBox::Warning);
            break;
        case MB_ICONINFORMATION:
            box.setIcon(QMessageBox::Information);
            break;
        default:
            break;
        }
        if (inParts)
            showTextParts(box, parts, boxWrapWidth(screen));
        fitCaption(box, screen);
        if ((request.type & MB_TOPMOST) != 0)
            box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
        box.setWindowModality(Qt::ApplicationModal);
        const std::vector<int32_t> answers = answersOf(request.type);
        std::vector<QPushButton*> buttons;
        for (int32_t answer : answers)
            buttons.push_back(box.addButton(buttonText(answer), QMessageBox::AcceptRole));
        const size_t defaultIndex =
            ((request.type & MB_DEFMASK) >> 8) < answers.size() ? ((request.type & MB_DEFMASK) >> 8) : 0;
        box.setDefaultButton(buttons[defaultIndex]);
        const bool cancellable = std::find(answers.begin(), answers.end(), IDCANCEL) != answers.end();
        if (cancellable || answers.size() == 1)
            box.setEscapeButton(
                buttons[cancellable ? std::find(answers.begin(), answers.end(), IDCANCEL) - answers.begin() : 0]);
        // A stop comes from any thread: the box is closed by its own thread.
        std::stop_callback closeOnStop(request.stop, [&box] {
            QMetaObject::invokeMethod(
                &box, [&box] { box.done(0); }, Qt::QueuedConnection);
        });
        const bool answered = runModal(box);
        if (request.stop.stop_requested())
            return messageBoxStopped;
        if (!answered)
            return unansweredBoxAnswer(answers);
        for (size_t index = 0; index < buttons.size(); ++index)
            if (box.clickedButton() == buttons[index])
                return answers[index];
        return unansweredBoxAnswer(answers);
    }

    void beep(uint32_t) override { QApplication::beep(); }

    bool chooseColour(const ColourRequest& request, uint32_t& chosen, std::array<uint32_t, 16>& custom) override
    {
        for (int index = 0; index < 16; ++index)
            QColorDialog::setCustomColor(index, qtColour(custom[index]));
        QColorDialog dialog(ownerWidget(request.owner));
        if ((request.flags & CC_RGBINIT) != 0)
            dialog.setCurrentColor(qtColour(request.initialColour));
        const bool accepted = runModal(dialog) && dialog.result() == QDialog::Accepted;
        for (int index = 0; index < 16; ++index)
            custom[index] = fromQColor(QColorDialog::customColor(index));
        if (accepted)
            chosen = fromQColor(dialog.selectedColor());
        return accepted;
    }

    bool chooseFile(FileDialogRequest& request) override
    {
        QFileDialog dialog(ownerWidget(request.owner), QString::fromStdString(request.title));
        QStringList filters;
        for (const FileFilter& filter : request.filters)
            filters << QString::fromStdString(filter.description) + " (" +
                    QString::fromStdString(filter.patterns).replace(';', ' ') + ")";
        dialog.setOption(QFileDialog::HideNameFilterDetails, true);
        dialog.setNameFilters(filters);
        if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
            dialog.selectNameFilter(filters[request.filterIndex - 1]);
        dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(request.save || (request.flags & OFN_FILEMUSTEXIST) == 0 ? QFileDialog::AnyFile
                                                                                    : QFileDialog::ExistingFile);
        if (request.save && (request.flags & OFN_OVERWRITEPROMPT) == 0)
            dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
        if (!request.defaultExtension.empty())
            dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension));
        if (!request.fileName.empty())
            dialog.selectFile(QString::fromStdString(request.fileName));
        if (!runModal(dialog) || dialog.result() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return false;
        request.fileName = dialog.selectedFiles().front().toStdString();
        // With the details hidden, Qt may answer the filter as shown: without its last "(...)".
        const QString chosen = dialog.selectedNameFilter();
        request.filterIndex = 0;
        for (qsizetype index = 0; index < filters.size() && request.filterIndex == 0; ++index)
            if (filters[index] == chosen || filters[index].left(filters[index].lastIndexOf('(')).simplified() == chosen)
                request.filterIndex = static_cast<int32_t>(index) + 1;
        return true;
    }

    bool openDocument(const std::string& path, std::string& error) override
    {
        if (!QFileInfo::exists(QString::fromStdString(path)))
        {
            error = "The file does not exist.";
            return false;
        }
        if (!QProcess::startDetached("xdg-open", {QString::fromStdString(path)}))
        {
            error = "xdg-open could not be started.";
            return false;
        }
        return true;
    }

    bool print(const PrintRequest& request, const PageDrawer& drawPage) override
    {
        QPrinter& printer = runPrinter();
        switch (request.kind)
        {
        case PrintDialogKind::setup: {
            QPageSetupDialog dialog(&printer, ownerWidget(request.owner));
            return runModal(dialog) && dialog.result() == QDialog::Accepted;
        }
        case PrintDialogKind::preview: {
            QPrintPreviewDialog dialog(&printer, ownerWidget(request.owner));
            QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested,
                             [&](QPrinter* shown) { printPage(*shown, request, drawPage); });
            runModal(dialog);
            return true;
        }
        case PrintDialogKind::print:
        default: {
            QPrintDialog dialog(&printer, ownerWidget(request.owner));
            if (!runModal(dialog) || dialog.result() != QDialog::Accepted)
                return false;
            return printPage(printer, request, drawPage);
        }
        }
    }
    void customizeToolbar(Toolbar& toolbar) override
    {
        runToolbarCustomizeDialog(toolbar);
    }
};

DesktopInteraction desktopInteraction;
InteractionService* currentService = nullptr;

} // namespace

InteractionService& interactionService()
{
    return currentService != nullptr ? *currentService : desktopInteraction;
}

InteractionService* setInteractionService(InteractionService* service)
{
    InteractionService* previous = currentService;
    currentService = service;
    return previous;
}

namespace
{

constexpr std::string_view ellipsis = "...";

bool startsUtf8Character(std::string_view text, size_t index)
{
    return index >= text.size() || (static_cast<unsigned char>(text[index]) & 0xC0) != 0x80;
}

// The text up to `headEnd` and from `tailStart` on, "..." between, cut between UTF-8 characters
// only (the head shorter, the tail later, where the places fall inside one).
std::string endsAround(std::string_view text, size_t headEnd, size_t tailStart)
{
    while (headEnd > 0 && !startsUtf8Character(text, headEnd))
        --headEnd;
    while (!startsUtf8Character(text, tailStart))
        ++tailStart;
    return std::string(text.substr(0, headEnd)).append(ellipsis).append(text.substr(tailStart));
}

// `text` when it has at most `limit` characters; else its first `head` and its last characters
// around "...", `limit` in all at most.
std::string keptEnds(std::string_view text, size_t limit, size_t head)
{
    if (text.size() <= limit)
        return std::string(text);
    return endsAround(text, head, text.size() - (limit - ellipsis.size() - head));
}

// Whether a run of characters is (or holds) a path: it has a '/', none of its names is longer than
// a file system allows a name to be, as a garbage token's often is, and from its first '/' to its
// last it is no longer than the longest path the system takes.
bool isPath(std::string_view run)
{
    constexpr size_t longestName = 255;
    const size_t firstSlash = run.find('/');
    if (firstSlash == std::string_view::npos || run.rfind('/') - firstSlash >= PATH_MAX)
        return false;
    for (size_t start = 0; start <= run.size();)
    {
        const size_t end = std::min(run.find('/', start), run.size());
        if (end - start > longestName)
            return false;
        start = end + 1;
    }
    return true;
}

// Whether a whole line names one file, as boxes name a file on a line of its own: a path that
// begins as one does ('/' or "~/"), alone or in double quotes followed by ':' (a reason follows),
// blanks and quotes in its names and all.
bool isPathLine(std::string_view line)
{
    if (line.starts_with('"'))
    {
        const size_t after = line.ends_with("\":") ? 2 : line.ends_with('"') ? 1 : 0;
        if (after == 0 || line.size() < after + 1)
            return false;
        line = line.substr(1, line.size() - after - 1);
    }
    return (line.starts_with('/') || line.starts_with("~/")) && isPath(line);
}

// The runs of a line. A line that names one file (isPathLine) is one run. A path in double quotes
// (as messages name files) is one run of the quotes and what they hold, measured without the
// quotes, blanks in its names and all; what follows the closing quote is a run of its own.
std::vector<TextRun> runsOf(std::string_view line)
{
    if (isPathLine(line))
        return {{0, line.size(), true}};
    std::vector<TextRun> runs;
    for (size_t start = 0; start < line.size();)
    {
        if (line[start] == '"')
        {
            const size_t closing = line.find('"', start + 1);
            if (closing != std::string_view::npos && isPath(line.substr(start + 1, closing - start - 1)))
            {
                runs.push_back({start, closing + 1, true});
                start = closing + 1;
                continue;
            }
        }
        const bool blank = line[start] == ' ' || line[start] == '\t';
        size_t end = start;
        while (end < line.size() && (line[end] == ' ' || line[end] == '\t') == blank)
            ++end;
        runs.push_back({start, end, !blank && isPath(line.substr(start, end - start))});
        start = end;
    }
    return runs;
}

// The line with each overlong run of characters other than blanks shortened, unless it is a path.
std::string lineWithRunsShortened(std::string_view line)
{
    std::string shown;
    for (const TextRun& run : runsOf(line))
    {
        const std::string_view part = line.substr(run.start, run.end - run.start);
        const bool blank = part.front() == ' ' || part.front() == '\t';
        shown += blank || run.path ? std::string(part) : keptEnds(part, boxRunLength, boxRunLength / 3);
    }
    return shown;
}

// The line when it has at most boxLineLength characters; else its beginning and its end around
// "...", each with the path the cut would go into kept whole.
std::string lineWithEndsKept(std::string_view line)
{
    if (line.size() <= boxLineLength)
        return std::string(line);
    size_t headEnd = boxLineLength / 2;
    size_t tailStart = line.size() - (boxLineLength - ellipsis.size() - boxLineLength / 2);
    for (const TextRun& run : runsOf(line))
    {
        if (!run.path)
            continue;
        if (run.start < headEnd && headEnd < run.end)
            headEnd = run.end;
        if (run.start < tailStart && tailStart < run.end)
            tailStart = run.start;
    }
    if (headEnd >= tailStart)
        return std::string(line);
    return endsAround(line, headEnd, tailStart);
}

} // namespace

std::string boxTextShown(const std::string& text)
{
    std::string shown;
    size_t lines = 0;
    for (size_t start = 0; start <= text.size(); ++lines)
    {
        if (lines == boxLineCount)
            return shown.append(ellipsis);
        const size_t end = std::min(text.find('\n', start), text.size());
        shown += lineWithEndsKept(lineWithRunsShortened(std::string_view(text).substr(start, end - start)));
        if (end < text.size())
            shown += '\n';
        start = end + 1;
    }
    return shown;
}

int32_t defaultMessageBoxAnswer(uint32_t type)
{
    const std::vector<int32_t> answers = answersOf(type);
    const size_t index = (type & MB_DEFMASK) >> 8;
    return index < answers.size() ? answers[index] : answers.front();
}

int32_t messageBox(WindowHandle owner, const std::string& text, const std::string& caption, uint32_t type)
{
    MessageBoxRequest request;
    request.owner = owner;
    request.text = text;
    request.caption = caption;
    request.type = type;
    // Nobody is there to answer once the session ends: the text goes to the error output and the
    // box answers as one closed unanswered.
    if (const Application* application = Application::instance();
        application != nullptr && application->sessionEnding())
    {
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
        return unansweredBoxAnswer(answersOf(type));
    }
    if (!isUiThread())
        return askOnUiThread(nullptr, std::move(request));
    return interactionService().messageBox(request);
}

void messageBeep(uint32_t type)
{
    interactionService().beep(type);
}

std::array<uint32_t, 16>& customColours()
{
    static std::array<uint32_t, 16> colours = [] {
        std::array<uint32_t, 16> white;
        white.fill(0xFFFFFF);
        return white;
    }();
    return colours;
}

bool chooseColour(WindowHandle owner, uint32_t& colour, uint32_t flags)
{
    ColourRequest request;
    request.owner = owner;
    request.initialColour = colour;
    request.flags = flags;
    uint32_t chosen = colour;
    if (!interactionService().chooseColour(request, chosen, customColours()))
        return false;
    colour = chosen & 0x00FFFFFF;
    return true;
}

bool chooseFile(FileDialogRequest& request)
{
    return interactionService().chooseFile(request);
}

bool openDocument(const std::string& path)
{
    std::string error;
    if (interactionService().openDocument(path, error))
        return true;
    const std::string caption = Application::instance() != nullptr ? Application::instance()->name() : "";
    messageBox(WindowHandle::None, "Could not open \"" + path + "\":\n" + error, caption, MB_OK | MB_ICONERROR);
    return false;
}

// ---- Scripted --------------------------------------------------------------------------------------

ScriptedInteraction::ScriptedInteraction() : previous_(setInteractionService(this))
{
}

ScriptedInteraction::~ScriptedInteraction()
{
    setInteractionService(previous_);
}

int32_t ScriptedInteraction::messageBox(const MessageBoxRequest& request)
{
    boxes.push_back(request);
    if (boxAnswers.empty())
        return defaultMessageBoxAnswer(request.type);
    const int32_t answer = boxAnswers.front();
    boxAnswers.pop_front();
    return answer;
}

void ScriptedInteraction::beep(uint32_t type)
{
    beeps.push_back(type);
}

bool ScriptedInteraction::chooseColour(const ColourRequest& request, uint32_t& chosen, std::array<uint32_t, 16>&)
{
    colourRequests.push_back(request);
    if (colourAnswers.empty())
        return false;
    const std::optional<uint32_t> answer = colourAnswers.front();
    colourAnswers.pop_front();
    if (!answer)
        return false;
    chosen = *answer;
    return true;
}

bool ScriptedInteraction::chooseFile(FileDialogRequest& request)
{
    fileRequests.push_back(request);
    if (fileAnswers.empty())
        return false;
    const std::optional<FileAnswer> answer = fileAnswers.front();
    fileAnswers.pop_front();
    if (!answer)
        return false;
    request.fileName = answer->path;
    request.filterIndex = answer->filterIndex;
    return true;
}

bool ScriptedInteraction::print(const PrintRequest& request, const PageDrawer& drawPage)
{
    printRequests.push_back(request);
    if (printAnswers.empty())
        return false;
    const std::optional<std::string> answer = printAnswers.front();
    printAnswers.pop_front();
    if (!answer)
        return false;
    return request.kind == PrintDialogKind::setup || printToPdfFile(*answer, request, drawPage);
}

void ScriptedInteraction::customizeToolbar(Toolbar& toolbar)
{
    customizedToolbars.push_back(toolbar.handle());
    if (customizeAnswers.empty())
        return;
    const std::function<void(Toolbar&)> answer = std::move(customizeAnswers.front());
    customizeAnswers.pop_front();
    if (answer)
        answer(toolbar);
}

bool ScriptedInteraction::openDocument(const std::string& path, std::string& error)
{
    openedDocuments.push_back(path);
    if (!documentsOpen)
        error = "No program opens it.";
    return documentsOpen;
}

} // namespace platform
