/*
 * Builds the print window and manages its margin sets, the named placements of the four pages kept
 * in a settings file. buildLayout places a settings column and four page columns of read-only
 * edits and nudge buttons, and connectHandlers ties each control to its handler. Each
 * non-spontaneous showing reloads printers and sets through FormShow, then restores the remembered
 * set, preferring one for the document's paper. Choosing a set writes its rectangles into the
 * edits and its paper into the paper lists; nudges and printing read the edits back through
 * pageRect. setPrintJob should come before showing, since FormShow and the paper choices read
 * DefaultA4 and DefaultPortrait.
 */
#include "render/DrukujWindow.h"

#include "render/FactoryRestoreQuestions.h"
#include "render/PrintCups.h"
#include "render/PrintNudges.h"
#include "platform/Button.h"
#include "platform/Controls.h"
#include "platform/DialogService.h"
#include "platform/OsServices.h"
#include "platform/ScreenRoom.h"
#include "platform/StandardIcons.h"
#include "store/ErrorStream.h"
#include "store/Folders.h"
#include "store/Margins.h"
#include "store/Settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyle>
#include <QToolButton>

namespace {

// Edge order matches MarginRect's X1, Y1, X2, Y2 as writePageRect and pageRect use them; the names
// go into object names such as "Strona1LewyEdit".
constexpr const char* kEdgeNames[4] = {"Lewy", "Gorny", "Prawy", "Dolny"};
// A new set's name is cut to this many UTF-16 units before the duplicate check.
constexpr int kMaxSetNameLength = 255;

// The designed client area; the four page columns stand right of the settings column.
constexpr QSize kDesignSize(1029, 313);
// The page scroll area starts this far from the left, just right of the 241-wide settings column
// at x 8.
constexpr int kPagesLeft = 258;
constexpr int kPageColumnWidth = 192;
// Each group box is 186 wide in a 192-wide column, so the last column needs no 6-pixel gap: 3 ×
// 192 + 186 = 762. Height 278 leaves 35 of the design's 313 for the row holding "Drukuj" and
// "Anuluj".
constexpr QSize kPagesSize(4 * kPageColumnWidth - 6, 278);

QString ErrorText(const char* sentence, const ErrorStream& errors)
{
    return QString::fromUtf8(sentence) + QString::fromStdString(errors.shown());
}

// The widget gets its parent at creation, so Qt's parent ownership deletes it with the window.
template <typename Widget>
Widget* Place(QWidget* parent, const QString& name, int left, int top, int width, int height)
{
    auto* widget = new Widget(parent);
    widget->setObjectName(name);
    widget->setGeometry(left, top, width, height);
    return widget;
}

QLabel* PlaceLabel(QWidget* parent, const QString& name, const QString& caption, int left, int top)
{
    auto* label = new PlacedLabel(caption, parent, QPoint(left, top));
    label->setObjectName(name);
    return label;
}

// SP_CustomBase serves as "no picture"; every button is 25 high.
QPushButton* PlaceButton(QWidget* parent, const char* name, const QString& caption,
                         QStyle::StandardPixmap picture, int left, int top, int width)
{
    // Enter presses the button that has the focus; elsewhere it presses "Drukuj".
    auto* button = new Button(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(left, top, width, 25);
    if (picture != QStyle::SP_CustomBase)
        button->setIcon(StandardIcon(picture));
    return button;
}

// A QComboBox is not editable by default, so the user can only pick one of the items; height is
// fixed at 21.
QComboBox* ListOnly(QWidget* parent, const char* name, const QStringList& items, int left, int top,
                    int width)
{
    auto* combo = Place<QComboBox>(parent, QString::fromLatin1(name), left, top, width, 21);
    combo->addItems(items);
    return combo;
}

}  // namespace

// A CUPS print system is the default; setPrintSystem can replace it before the window is shown.
TFDrukuj::TFDrukuj(const PageImages& pages, ErrorStream& errors, QWidget* parent)
    : WithDialogFontWhenShown(parent)
    , pages_(pages)
    , errors_(errors)
    , system_(std::make_unique<CupsPrintSystem>())
{
    setObjectName(QStringLiteral("FDrukuj"));
    setWindowTitle(QStringLiteral("Drukowanie"));
    // Together with setFixedSize in placeForSize, this keeps the user from resizing the window.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    buildLayout();
    connectHandlers();
}

TFDrukuj::~TFDrukuj() = default;

void TFDrukuj::showError(const QString& text)
{
    DialogService::instance().message(text, QStringLiteral("Błąd"), MsgIcon::Error, MsgButtons::Ok);
}

// The document's paper: true picks item 1 of each paper list, A4 and "pionowy".
void TFDrukuj::setPrintJob(int pages, bool defaultA4, bool defaultPortrait)
{
    PageCount = pages;
    DefaultA4 = defaultA4;
    DefaultPortrait = defaultPortrait;
}

void TFDrukuj::setPrintSystem(std::unique_ptr<PrintSystem> system)
{
    system_ = std::move(system);
    // Printer names of the old system may not exist in the new one; with the name cleared,
    // currentPrinterIndex gives -1 and FormShow picks the new system's default.
    currentPrinter_.clear();
}

void TFDrukuj::buildLayout()
{
    Label1 = PlaceLabel(this, QStringLiteral("Label1"), QStringLiteral("Nazwa drukarki:"), 8, 8);
    DrukarkiComboBox = ListOnly(this, "DrukarkiComboBox", {}, 8, 24, 241);
    Label11 =
        PlaceLabel(this, QStringLiteral("Label11"), QStringLiteral("Tryb druku ( duplex )"), 8, 50);
    DuplexComboBox = ListOnly(this, "DuplexComboBox",
                              {QStringLiteral("Wyłączony"), QStringLiteral("Duplex pionowo"),
                               QStringLiteral("Duplex poziomo")},
                              8, 66, 241);
    // Item 0 means one-sided; DrukujButtonClick treats any higher index as two-sided, and the list
    // stays disabled until UpdateDuplexControls finds the printer can duplex.
    DuplexComboBox->setCurrentIndex(0);
    DuplexComboBox->setEnabled(false);
    cbRotateSecondPage =
        Place<QCheckBox>(this, QStringLiteral("cbRotateSecondPage"), 8, 91, 241, 17);
    cbRotateSecondPage->setText(QStringLiteral("obróć drugą stronę o 180 stopni"));
    cbRotateSecondPage->setEnabled(false);
    Label9 = PlaceLabel(this, QStringLiteral("Label9"), QStringLiteral("Rozmiar strony"), 8, 114);
    // Item order makes the index equal the A4 flag (A3 0, A4 1), as the orientation list's index
    // equals Portrait; set->A4 and set->Portrait are used directly as indexes.
    PageSizeComboBox = ListOnly(this, "PageSizeComboBox",
                                {QStringLiteral("A3"), QStringLiteral("A4")}, 8, 130, 117);
    Label10 = PlaceLabel(this, QStringLiteral("Label10"), QStringLiteral("Układ strony"), 132, 114);
    PageOrientationComboBox =
        ListOnly(this, "PageOrientationComboBox",
                 {QStringLiteral("poziomy"), QStringLiteral("pionowy")}, 132, 130, 117);
    Label3 = PlaceLabel(this, QStringLiteral("Label3"),
                        QStringLiteral("Ustawienia druku ( marginesy )"), 8, 156);
    MarginesyComboBox = ListOnly(this, "MarginesyComboBox", {}, 8, 172, 241);
    SaveNewSettingsButton =
        PlaceButton(this, "SaveNewSettingsButton", QStringLiteral("Zapisz jako nowe ustawienia"),
                    QStyle::SP_DialogSaveButton, 8, 198, 241);
    DeleteSettingsButton =
        PlaceButton(this, "DeleteSettingsButton", QStringLiteral("Usuń ustawienia"),
                    QStyle::SP_TrashIcon, 8, 225, 241);
    ResetButton = PlaceButton(this, "ResetButton", QStringLiteral("Przywróć oryginalne ustawienia"),
                              QStyle::SP_CustomBase, 8, 252, 241);
    PomocButton = PlaceButton(this, "PomocButton", QStringLiteral("Pomoc"),
                              QStyle::SP_DialogHelpButton, 8, 282, 100);
    btnPrinterSettings = PlaceButton(this, "btnPrinterSettings", QStringLiteral("Ustawienia druku"),
                                     QStyle::SP_FileDialogDetailedView, 114, 282, 135);
    // The page columns scroll sideways where the screen is narrower than the window's design.
    pagesArea_ = new QScrollArea(this);
    pagesArea_->setFrameShape(QFrame::NoFrame);
    pagesArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* pagesPanel = new QWidget;
    pagesPanel->setFixedSize(kPagesSize);
    // Column left edges are 0, 192, 384 and 576 inside the scrolling panel.
    for (int page = 1; page <= 4; ++page)
        buildPageColumn(pagesPanel, page, (page - 1) * kPageColumnWidth);
    pagesArea_->setWidget(pagesPanel);
    // Placed at 0,0 here; placeForSize moves them to the bottom right for the final size.
    DrukujButton = PlaceButton(this, "DrukujButton", QStringLiteral("Drukuj"),
                               QStyle::SP_DialogOkButton, 0, 0, 80);
    DrukujButton->setDefault(true);
    AnulujButton = PlaceButton(this, "AnulujButton", QStringLiteral("Anuluj"),
                               QStyle::SP_DialogCancelButton, 0, 0, 80);
    // Gives the window a size before it is first shown; fitToScreen may change it on each showing.
    placeForSize(kDesignSize);
}

// The window keeps its designed size where the screen has room for it; on a narrower screen
// the page columns scroll and "Drukuj" and "Anuluj" stay at the bottom right.
void TFDrukuj::fitToScreen()
{
    QSize size = FitClientSize(*this, kDesignSize);
    // A shortened width brings a horizontal scroll bar, so its height is added to keep the
    // columns' full height; the second fit may trim that back.
    if (size.width() < kDesignSize.width())
        size.rheight() += pagesArea_->horizontalScrollBar()->sizeHint().height();
    placeForSize(FitClientSize(*this, size));
}

void TFDrukuj::placeForSize(QSize size)
{
    setFixedSize(size);
    // The pages area takes all height but the 35 pixels below it, so the design size gives 278.
    const int pagesHeight = size.height() - (kDesignSize.height() - kPagesSize.height());
    pagesArea_->setGeometry(kPagesLeft, 0, size.width() - kPagesLeft, pagesHeight);
    // With the design width 1029, "Drukuj" stands at 858 and "Anuluj" at 942: 80 wide each, 4
    // apart, 7 from the right edge; top 313 − 31 = 282 lines them up with "Pomoc".
    DrukujButton->move(size.width() - 171, size.height() - 31);
    AnulujButton->move(size.width() - 87, size.height() - 31);
}

void TFDrukuj::buildPageColumn(QWidget* panel, int page, int left)
{
    static const char* const kPlacementTitles[4] = {
        " Pozycjonowanie wydruku str 1 ", " Pozycjonowanie wydruku str 2 ",
        " Pozycjonowanie wydruku str 3", " Pozycjonowanie wydruku str 4"};
    static const char* const kSizeLabels[4][2] = {
        {"Label2", "Label4"}, {"Label5", "Label6"}, {"Label7", "Label8"}, {"Label12", "Label13"}};
    const int p = page - 1;

    // Page 2's group boxes become GroupBox3 and GroupBox4.
    QGroupBox* placement =
        Place<QGroupBox>(panel, QStringLiteral("GroupBox%1").arg(2 * page - 1), left, 4, 186, 160);
    placement->setTitle(QString::fromUtf8(kPlacementTitles[p]));
    QGroupBox* size =
        Place<QGroupBox>(panel, QStringLiteral("GroupBox%1").arg(2 * page), left, 168, 186, 106);
    size->setTitle(QStringLiteral(" Szerokość / wysokość wydruku str %1").arg(page));
    PlacementGroup[p] = placement;
    SizeGroup[p] = size;

    // The edits stand like a compass: top, left, right, bottom.
    const QPoint editAt[4] = {{8, 68}, {71, 22}, {134, 68}, {71, 116}};
    for (int e = 0; e < 4; ++e) {
        auto* edit = Place<QLineEdit>(placement,
                                      QStringLiteral("Strona%1%2Edit").arg(page).arg(kEdgeNames[e]),
                                      editAt[e].x(), editAt[e].y(), 44, 21);
        edit->setText(QStringLiteral("0"));
        edit->setReadOnly(true);
        edit->setEnabled(false);
        StronaEdit[p][e] = edit;
    }

    // The buttons, by what they do, placed in the same compass and in the size rows.
    for (int number = 1; number <= 32; ++number) {
        const std::optional<NudgeButton> nudge = NudgeButtonOf(number);
        if (nudge->page != page)
            continue;
        QWidget* parent = placement;
        QPoint at;
        Qt::ArrowType arrow = Qt::NoArrow;
        QString caption;
        switch (nudge->kind) {
        case NudgeKind::Up:
            // The four arrows stand around the centre of the placement box: up 84,48, left 62,70,
            // down 84,92, right 106,70.
            at = {84, 48};
            arrow = Qt::UpArrow;
            break;
        case NudgeKind::Left:
            at = {62, 70};
            arrow = Qt::LeftArrow;
            break;
        case NudgeKind::Down:
            at = {84, 92};
            arrow = Qt::DownArrow;
            break;
        case NudgeKind::Right:
            at = {106, 70};
            arrow = Qt::RightArrow;
            break;
        case NudgeKind::WidthPlus:
            // Size buttons go in the size box, level with the labels: width row at y 30 beside
            // "Szerokość" at 33, height row at 66 beside "Wysokość" at 69.
            parent = size;
            at = {100, 30};
            caption = QStringLiteral("+");
            break;
        case NudgeKind::WidthMinus:
            parent = size;
            at = {124, 30};
            // The caption is a minus sign character, not a hyphen.
            caption = QStringLiteral("−");
            break;
        case NudgeKind::HeightPlus:
            parent = size;
            at = {100, 66};
            caption = QStringLiteral("+");
            break;
        case NudgeKind::HeightMinus:
            parent = size;
            at = {124, 66};
            caption = QStringLiteral("−");
            break;
        }
        auto* button = Place<QToolButton>(parent, QStringLiteral("SpeedButton%1").arg(number),
                                          at.x(), at.y(), 19, 19);
        button->setIconSize(QSize(13, 13));
        if (arrow != Qt::NoArrow)
            button->setArrowType(arrow);
        else
            button->setText(caption);
        SpeedButton[number - 1] = button;
    }
    PlaceLabel(size, QString::fromLatin1(kSizeLabels[p][0]), QStringLiteral("Szerokość"), 12, 33);
    PlaceLabel(size, QString::fromLatin1(kSizeLabels[p][1]), QStringLiteral("Wysokość"), 12, 69);
}

void TFDrukuj::connectHandlers()
{
    // activated fires only on a user's pick, not on setCurrentIndex from code, so code that
    // changes a list calls the handler itself, as selectSet and FormShow do.
    connect(DrukarkiComboBox, &QComboBox::activated, this, [this] { DrukarkiComboBoxChange(); });
    connect(MarginesyComboBox, &QComboBox::activated, this, [this] { MarginesyComboBoxChange(); });
    for (int number = 1; number <= 32; ++number)
        connect(SpeedButton[number - 1], &QToolButton::clicked, this,
                [this, number] { SpeedButtonClick(number); });
    connect(SaveNewSettingsButton, &QPushButton::clicked, this,
            [this] { SaveNewSettingsButtonClick(); });
    connect(DeleteSettingsButton, &QPushButton::clicked, this,
            [this] { DeleteSettingsButtonClick(); });
    connect(ResetButton, &QPushButton::clicked, this, [this] { ResetButtonClick(); });
    connect(PomocButton, &QPushButton::clicked, this, [this] { PomocButtonClick(); });
    connect(btnPrinterSettings, &QPushButton::clicked, this, [this] { btnPrinterSettingsClick(); });
    connect(DrukujButton, &QPushButton::clicked, this, [this] { DrukujButtonClick(); });
    connect(AnulujButton, &QPushButton::clicked, this, [this] { AnulujButtonClick(); });
}

void TFDrukuj::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, such as a restore after minimising;
    // only a show from the application resizes, recentres and reloads.
    if (event->spontaneous())
        return;
    // The size is fixed before centring so the centring uses the final size.
    fitToScreen();
    CentreOnScreen(*this);
    FormShow();
    // Each opening starts at "Drukuj", never where the last one left the focus: a Space
    // meant for "Drukuj" would otherwise press a nudge button and move a page unseen.
    DrukujButton->setFocus(Qt::OtherFocusReason);
}

void TFDrukuj::FormShow()
{
    // Sets saved in an earlier opening count as ordinary sets again.
    unprintedNewSets_.clear();
    DrukarkiComboBox->clear();
    DrukarkiComboBox->addItems(system_->printerNames());
    if (DrukarkiComboBox->count() == 0) {
        currentPrinter_.clear();
        showError(QString::fromUtf8(kNoPrinterText));
    } else {
        // A printer current before is kept while it is still listed; otherwise the default
        // printer, or item 0 when the default is not in the list (findText −1 becomes 0).
        if (currentPrinterIndex() < 0)
            makeCurrent(std::max(0, DrukarkiComboBox->findText(system_->defaultPrinter())));
        DrukarkiComboBox->setCurrentIndex(currentPrinterIndex());
    }
    LoadMarginSets();
    UpdateDuplexControls();
    // LoadMarginSets already applied the first set's paper; this puts the document's paper back,
    // and it stays so when the stored choice cannot be read.
    PageSizeComboBox->setCurrentIndex(DefaultA4 ? 1 : 0);
    PageOrientationComboBox->setCurrentIndex(DefaultPortrait ? 1 : 0);

    int stored = 0;
    if (!bFunSqlGetSettingsValue(errors_, "print_margin", stored))
        return;
    // A stored index past the list keeps the first set: with 3 sets a stored 5 changes nothing; a
    // negative one leaves no set chosen.
    if (stored < MarginesyComboBox->count())
        MarginesyComboBox->setCurrentIndex(stored < 0 ? -1 : stored);
    preferDocumentPaper();
    // Applies whichever set ended up chosen, its paper included, since setCurrentIndex fires no
    // handler.
    MarginesyComboBoxChange();
}

// The set remembered from the last print may be for other paper (an A3 print before an A4
// blank): its placement would put the pages on the wrong sheet. The document's own set takes
// its place; with none for that paper, the remembered set stays.
void TFDrukuj::preferDocumentPaper()
{
    // Nothing chosen, or the chosen set already on the document's paper: the choice stands.
    if (MarginesyComboBox->currentIndex() < 0 ||
        onDocumentPaper(setNamed(MarginesyComboBox->currentText())))
        return;
    if (const int index = documentPaperSet(); index >= 0)
        MarginesyComboBox->setCurrentIndex(index);
}

bool TFDrukuj::onDocumentPaper(const MarginSet* set) const
{
    // A null set, as for a name with no set, counts as not on the document's paper.
    return set && set->A4 == int(DefaultA4) && set->Portrait == int(DefaultPortrait);
}

// The set last printed with on the document's paper, else the first set for that paper;
// -1 when no set is for it.
int TFDrukuj::documentPaperSet() const
{
    std::string lastOnPaper;
    // The name remembered for this paper counts only while it is listed under that exact,
    // case-sensitive text and its set is still for that paper.
    if (bFunSqlGetSettingsValue(errors_, PaperMarginSettingKey(DefaultA4, DefaultPortrait),
                                lastOnPaper)) {
        const QString name = QString::fromStdString(lastOnPaper);
        const int index =
            MarginesyComboBox->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index >= 0 && onDocumentPaper(setNamed(name)))
            return index;
    }
    for (int index = 0; index < MarginesyComboBox->count(); ++index)
        if (onDocumentPaper(setNamed(MarginesyComboBox->itemText(index))))
            return index;
    return -1;
}

// After a delete or a restore the list is another one: the document's paper chooses again,
// and with no set for it the first set stays.
void TFDrukuj::selectDocumentPaperSet()
{
    // With no set for the document's paper, the first set that LoadMarginSets chose stays.
    if (const int index = documentPaperSet(); index >= 0)
        selectSet(index);
}

void TFDrukuj::selectSet(int index)
{
    // setCurrentIndex fires no activated signal, so the set is applied explicitly.
    MarginesyComboBox->setCurrentIndex(index);
    MarginesyComboBoxChange();
}

// A set printed with: the next document on its paper is offered it again.
void TFDrukuj::rememberForItsPaper(const MarginSet& set)
{
    // The key is the set's own paper, so an A3 set never becomes the remembered one for A4.
    // Leaving unprintedNewSets_ lets FormClose store it as the last choice.
    bFunSqlSettingWriteValue(errors_, PaperMarginSettingKey(set.A4, set.Portrait), set.name);
    unprintedNewSets_.erase(set.name);
}

// Of several sets of one name, the last one counts.
const MarginSet* TFDrukuj::setNamed(const QString& name) const
{
    const std::string wanted = name.toStdString();
    const MarginSet* found = nullptr;
    // Every set is scanned and each match replaces the last, so a later duplicate wins.
    for (const MarginSet& set : MarginSets)
        if (set.name == wanted)
            found = &set;
    return found;
}

bool TFDrukuj::LoadMarginSets()
{
    // false picks the user's own file; ResetButtonClick passes true for the factory file.
    const std::string file = SettingsFilePath(errors_, false);
    MarginSets.clear();
    if (!bFunMarginReadData(errors_, file, MarginSets)) {
        showError(ErrorText("Błąd podczas próby uzyskania listy ustawień.\n\n", errors_));
        return false;
    }
    // Reached only after a successful read; on failure the list keeps its old items.
    MarginesyComboBox->clear();
    for (const MarginSet& set : MarginSets)
        MarginesyComboBox->addItem(QString::fromStdString(set.name));
    // The first set is applied at once, so edits and paper lists never show a set other than the
    // chosen one.
    if (MarginesyComboBox->count() > 0) {
        MarginesyComboBox->setCurrentIndex(0);
        MarginesyComboBoxChange();
    }
    return true;
}

void TFDrukuj::MarginesyComboBoxChange()
{
    const MarginSet* set = setNamed(MarginesyComboBox->currentText());
    // Nothing chosen or an unknown name leaves edits and paper lists as they are.
    if (!set)
        return;
    for (int page = 1; page <= 4; ++page)
        writePageRect(page, set->page[page - 1]);
    PageSizeComboBox->setCurrentIndex(set->A4);
    PageOrientationComboBox->setCurrentIndex(set->Portrait);
}

MarginRect TFDrukuj::pageRect(int page) const
{
    const auto& edits = StronaEdit[page - 1];
    // The edits are read-only and filled only by writePageRect, so toInt reads back the numbers
    // written; text that is no number would give 0.
    return {edits[0]->text().toInt(), edits[1]->text().toInt(), edits[2]->text().toInt(),
            edits[3]->text().toInt()};
}

std::array<MarginRect, 4> TFDrukuj::pageRects() const
{
    return {pageRect(1), pageRect(2), pageRect(3), pageRect(4)};
}

void TFDrukuj::writePageRect(int page, const MarginRect& rect)
{
    const int values[4] = {rect.X1, rect.Y1, rect.X2, rect.Y2};
    for (int e = 0; e < 4; ++e)
        StronaEdit[page - 1][e]->setText(QString::number(values[e]));
}

void TFDrukuj::SpeedButtonClick(int number)
{
    const std::optional<NudgeButton> nudge = NudgeButtonOf(number);
    if (!nudge)
        return;
    // The edits hold the only current placement: read, change by the page's rule, write back.
    MarginRect rect = pageRect(nudge->page);
    ApplyNudge(NudgeRuleOf(nudge->page, nudge->kind), rect);
    writePageRect(nudge->page, rect);
}

void TFDrukuj::SaveNewSettingsButtonClick()
{
    const std::optional<QString> answer = DialogService::instance().nameQuery(
        QStringLiteral("Nazwa"), QStringLiteral("Proszę podać nazwę ustawień"),
        QStringLiteral("nowa nazwa"));
    if (!answer)
        return;
    MarginSet set;
    // Cutting comes before the duplicate check, so two long names that share the first 255 units
    // count as the same.
    set.name = answer->left(kMaxSetNameLength).toStdString();
    for (const MarginSet& stored : MarginSets) {
        if (stored.name == set.name) {
            DialogService::instance().message(
                QStringLiteral("Ustawienia pod tą nazwą już istnieją"), QStringLiteral("Duplikat"),
                MsgIcon::Warning, MsgButtons::Ok);
            return;
        }
    }
    for (int page = 1; page <= 4; ++page)
        set.page[page - 1] = pageRect(page);
    // The new set's paper is the paper lists as they stand, not necessarily the document's.
    set.A4 = PageSizeComboBox->currentIndex();
    set.Portrait = PageOrientationComboBox->currentIndex();
    if (bFunMarginWriteNewSettings(errors_, SettingsFilePath(errors_, false), set)) {
        // The new set stays chosen, with its paper; it counts as used once it prints.
        unprintedNewSets_.insert(set.name);
        LoadMarginSets();
        // LoadMarginSets chose the first set; this picks the new one again by its exact name.
        selectSet(MarginesyComboBox->findText(QString::fromStdString(set.name),
                                              Qt::MatchExactly | Qt::MatchCaseSensitive));
    } else {
        showError(
            ErrorText("Błąd podczas próby zapisania nowych ustawień marginesów.\n\n", errors_));
    }
}

void TFDrukuj::DeleteSettingsButtonClick()
{
    const QString name = MarginesyComboBox->currentText();
    const Answer answer = DialogService::instance().message(
        QStringLiteral("Czy na pewno chcesz skasować ustawienia: ") + name + QStringLiteral(" ?"),
        QStringLiteral("Kasowanie"), MsgIcon::Question, MsgButtons::YesNo, Answer::No);
    if (answer != Answer::Yes)
        return;
    if (!bFunMarginDeleteSettings(errors_, SettingsFilePath(errors_, false), name.toStdString()))
        showError(QStringLiteral("Błąd podczas próby kasowania ustawień marginesów."));
    // The list is reloaded even after a failed delete, so it shows what the file holds.
    LoadMarginSets();
    selectDocumentPaperSet();
}

void TFDrukuj::ResetButtonClick()
{
    const std::string factory = SettingsFilePath(errors_, true);
    const std::string user = SettingsFilePath(errors_, false);
    // The question is built from the sets the user's file has beyond the factory file's.
    const Answer answer = DialogService::instance().message(
        MarginRestoreQuestion(OwnMarginSets(factory, user)), QStringLiteral("Przywracanie"),
        MsgIcon::Question, MsgButtons::YesNo, Answer::No);
    if (answer == Answer::No)
        return;
    if (bFunMarginRestoreOriginal(errors_, factory, user)) {
        LoadMarginSets();
        selectDocumentPaperSet();
    } else {
        showError(ErrorText("Błąd podczas próby przywrócenia ustawień dmyślnych.\n\n", errors_));
    }
}

// The print window's manual is the data folder's copy, which the required-files check keeps.
void TFDrukuj::PomocButtonClick()
{
    // The help file is looked for in the main data folder.
    OsServices::instance().openDocument(
        QString::fromStdString(JoinPath(strFunGetMainDirPath(errors_), "Dovivureze.html")));
}

void TFDrukuj::AnulujButtonClick()
{
    reject();
}

// accept from DrukujButtonClick, "Anuluj" and the title-bar close all end here, so FormClose runs
// on every closing.
void TFDrukuj::done(int result)
{
    FormClose();
    QDialog::done(result);
}

// A set saved in this opening and not printed with is not remembered as the last one used.
void TFDrukuj::FormClose()
{
    // A set saved in this opening and never printed leaves the stored choice as it was.
    if (unprintedNewSets_.contains(MarginesyComboBox->currentText().toStdString()))
        return;
    // currentIndex is -1 when no set is chosen; FormShow reads a negative stored value as no
    // choice.
    bFunSqlSettingWriteValue(errors_, "print_margin", MarginesyComboBox->currentIndex());
    bFunSqlSettingWriteValue(errors_, "print_margin",
                             MarginesyComboBox->currentText().toStdString());
}

QPrinter& TFDrukuj::printerObject()
{
    // The QPrinter is made on first use, by makeCurrent or the printer set-up dialog, and lives as
    // long as the window.
    if (!printerObject_)
        printerObject_ = std::make_unique<QPrinter>();
    return *printerObject_;
}
