/*
 * A fixed-size dialog for editing the coordinates and font settings of each row of a calibration
 * set, with a preview drawn on each change. Showing it reads the set names from the calibration
 * file into the upper list. Choosing a set loads its rows through LoadCalibrationSet into the
 * host's render context, and choosing a row puts its values into the fields and redraws the
 * preview. The arrow buttons shift both corners by one, arrow keys in X1Edit do the same and save
 * at once, and SaveButton writes the fields back and reloads the set. Closing by any route through
 * done blanks both preview pictures.
 */
#include "render/CalibrationWindow.h"

#include "render/CalibrationHost.h"
#include "render/CalibrationLoad.h"
#include "render/Catalogue.h"
#include "render/FactoryRestoreQuestions.h"
#include "render/PagePreviews.h"
#include "render/PreviewView.h"
#include "platform/Application.h"
#include "platform/Controls.h"
#include "platform/DialogService.h"
#include "store/Calibration.h"
#include "store/DatabaseCopy.h"
#include "store/ErrorStream.h"
#include "store/ErrorWords.h"
#include "store/Folders.h"
#include "store/Log.h"
#include "store/ReplaceRefusal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

#include <stdexcept>

namespace {

// These are the codes X1EditKeyDown switches on; eventFilter turns Qt's arrow keys into them, and
// any other value makes X1EditKeyDown return without saving.
constexpr int kKeyLeft = 37;
constexpr int kKeyUp = 38;
constexpr int kKeyRight = 39;
constexpr int kKeyDown = 40;

// The conversion of an edit's text to a whole number; anything else is the standard error.
int StrToInt(const QString& text)
{
    // Throws std::runtime_error, which guarded catches, on anything but a whole number with no
    // surrounding blanks: "12" and "-3" pass, while "", "1.5" and " 12" are refused, the last
    // because its trimmed text differs from the text.
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok || text.trimmed() != text)
        throw std::runtime_error("'" + text.toStdString() + "' is not a valid integer value");
    return value;
}

void ShowError(const QString& text)
{
    DialogService::instance().message(text, QStringLiteral("Błąd"), MsgIcon::Error, MsgButtons::Ok);
}

void PlaceLabel(QWidget* parent, const QString& caption, int left, int top)
{
    new PlacedLabel(caption, parent, QPoint(left, top));
}

template <typename Widget>
Widget* Place(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    // Creates the widget as a child of parent, which owns it, at a fixed pixel geometry; the
    // dialog uses no layout, so these numbers are the final positions.
    auto* widget = new Widget(parent);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(left, top, width, height);
    return widget;
}

QToolButton* ArrowButton(QWidget* parent, const char* name, Qt::ArrowType arrow, int left, int top)
{
    auto* button = Place<QToolButton>(parent, name, left, top, 23, 22);
    button->setArrowType(arrow);
    return button;
}

QPushButton* PushButton(QWidget* parent, const char* name, const QString& caption, int left,
                        int top, int width)
{
    auto* button = Place<QPushButton>(parent, name, left, top, width, 25);
    button->setText(caption);
    // Without auto-default, a focused push button does not take Enter in this dialog, so Enter
    // goes to SaveButton, the only default button.
    button->setAutoDefault(false);
    return button;
}

QImage BlankPreviewPicture()
{
    QImage picture(kPreviewPictureSize, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setPen(Qt::black);
    // Drawing with width and height minus one covers the outermost pixels: for a picture 100
    // pixels wide, the frame runs from x 0 to x 99.
    painter.drawRect(0, 0, picture.width() - 1, picture.height() - 1);
    return picture;
}

}  // namespace

TFKalibracja::TFKalibracja(CalibrationHost& host, QWidget* parent)
    : WithDialogFontWhenShown(parent)
    , host_(host)
{
    setObjectName(QStringLiteral("FKalibracja"));
    setWindowTitle(QStringLiteral("Formatowanie"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint);
    setFixedSize(355, 434);
    // buildLayout must run first, because connectHandlers connects to the widgets it creates.
    buildLayout();
    connectHandlers();
}

void TFKalibracja::buildLayout()
{
    PlaceLabel(this, QStringLiteral("Typ świadectwa:"), 8, 8);
    TypSwiadectwaComboBox = Place<QComboBox>(this, "TypSwiadectwaComboBox", 10, 24, 337, 21);
    TypSwiadectwaComboBox->addItems({
        QStringLiteral("ART-II/205/3 Świadectwo dla klasy I-V"),
        QStringLiteral("ART-II/205/3 Świadectwo dla klasy I-V bez kropek"),
        QStringLiteral("ART-II/205-w/3 Świadectwo dla klasy I-V z wyr"),
        QStringLiteral("ART-II/205-w/3 Świadectwo dla klasy I-V z wyr bez kropek"),
        QStringLiteral("ART-II/221/3 Świadectwo ukończenia"),
        QStringLiteral("ART-II/221/3 Świadectwo ukończenia bez kropek"),
        QStringLiteral("ART-II/221-w/3 Świadectwo ukończenia z wyr."),
        QStringLiteral("ART-II/221-w/3 Świadectwo ukończenia z wyr. bez kropek"),
        QStringLiteral("ART-II/283/3 Arkusz ocen str 1"),
        QStringLiteral("ART-II/283/3 Arkusz ocen str 2"),
        QStringLiteral("ART-II/283/3 Arkusz ocen str 3"),
        QStringLiteral("ART-II/283/3 Arkusz ocen str 4"),
    });
    // No set is chosen at first; FormShow clears these entries and puts in the set names read from
    // the calibration file.
    TypSwiadectwaComboBox->setCurrentIndex(-1);
    PlaceLabel(this, QStringLiteral("Obiekt na świadectwie:"), 10, 48);
    VariableComboBox = Place<QComboBox>(this, "VariableComboBox", 10, 64, 337, 21);

    GroupBox1 = Place<QGroupBox>(this, "GroupBox1", 10, 90, 337, 137);
    GroupBox1->setTitle(QStringLiteral(" Współrzędne położenia obiektu "));
    // Each coordinate's caption sits 20 pixels left of its edit and 4 pixels lower; every edit
    // starts at "0", so StrToInt succeeds even before any record is shown.
    const auto coordinate = [this](const char* name, const char* caption, int left, int top,
                                   int width) {
        PlaceLabel(GroupBox1, QString::fromLatin1(caption), left - 20, top + 4);
        auto* edit = Place<QLineEdit>(GroupBox1, name, left, top, width, 21);
        edit->setText(QStringLiteral("0"));
        return edit;
    };
    X1Edit = coordinate("X1Edit", "X1", 52, 25, 45);
    Y1Edit = coordinate("Y1Edit", "Y1", 123, 25, 45);
    X2Edit = coordinate("X2Edit", "X2", 194, 26, 45);
    Y2Edit = coordinate("Y2Edit", "Y2", 266, 26, 46);
    PlaceLabel(GroupBox1, QStringLiteral("Pozycja ( prawo/lewo )"), 12, 67);
    LeftSpeedButton = ArrowButton(GroupBox1, "LeftSpeedButton", Qt::LeftArrow, 150, 63);
    RightSpeedButton = ArrowButton(GroupBox1, "RightSpeedButton", Qt::RightArrow, 218, 63);
    PlaceLabel(GroupBox1, QStringLiteral("Pozycja ( góra/dół )"), 12, 94);
    UpSpeedButton = ArrowButton(GroupBox1, "UpSpeedButton", Qt::UpArrow, 150, 90);
    DownSpeedButton = ArrowButton(GroupBox1, "DownSpeedButton", Qt::DownArrow, 218, 90);

    GroupBox2 = Place<QGroupBox>(this, "GroupBox2", 10, 234, 337, 125);
    GroupBox2->setTitle(QStringLiteral(" Ustawienia czcionki "));
    PlaceLabel(GroupBox2, QStringLiteral("Rozmiar czcionki:"), 8, 26);
    UpFontSizeSpeedButton = ArrowButton(GroupBox2, "UpFontSizeSpeedButton", Qt::UpArrow, 105, 20);
    FontSizeEdit = Place<QLineEdit>(GroupBox2, "FontSizeEdit", 136, 24, 33, 21);
    // Read-only: the size changes only through the font-size arrow buttons (via shift) and through
    // showRecord.
    FontSizeEdit->setReadOnly(true);
    DownFontSizeSpeedButton =
        ArrowButton(GroupBox2, "DownFontSizeSpeedButton", Qt::DownArrow, 173, 20);
    PlaceLabel(GroupBox2, QStringLiteral("Nazwa czcionki:"), 8, 52);
    FontsNameComboBox = Place<QComboBox>(GroupBox2, "FontsNameComboBox", 104, 48, 225, 21);
    // Editable, so a font name that is not among the listed families can still be shown by
    // setEditText and saved from currentText.
    FontsNameComboBox->setEditable(true);
    PlaceLabel(GroupBox2, QStringLiteral("Wyrównanie:"), 8, 76);
    AdjustmentComboBox = Place<QComboBox>(GroupBox2, "AdjustmentComboBox", 104, 72, 105, 21);
    // The index is the stored value: showRecord selects font_align as the index and
    // SaveButtonClick stores currentIndex, so these entries must stay in this order, 0 to 3.
    AdjustmentComboBox->addItems({QStringLiteral("DO LEWEJ"), QStringLiteral("DO ŚRODKA"),
                                  QStringLiteral("DO PRAWEJ"), QStringLiteral("JUSTYFIKACJA")});
    const auto style = [this](const char* name, const QString& caption, int left) {
        auto* box = Place<QCheckBox>(GroupBox2, name, left, 100, 90, 17);
        box->setText(caption);
        return box;
    };
    PogrubienieCheckBox = style("PogrubienieCheckBox", QStringLiteral("Pogrubienie"), 3);
    KursywaCheckBox = style("KursywaCheckBox", QStringLiteral("Kursywa"), 80);
    PodkreslenieCheckBox = style("PodkreslenieCheckBox", QStringLiteral("Podkreślenie"), 144);
    PrzekreslenieCheckBox = style("PrzekreslenieCheckBox", QStringLiteral("Przekreślenie"), 232);

    PrzywrocUstawieniaButton =
        PushButton(this, "PrzywrocUstawieniaButton",
                   QStringLiteral("Przywróć oryginalne ustawienia fomatowania"), 10, 367, 337);
    QFont bold = PrzywrocUstawieniaButton->font();
    bold.setBold(true);
    PrzywrocUstawieniaButton->setFont(bold);
    SaveButton = PushButton(this, "SaveButton", QStringLiteral("Zastosuj"), 185, 398, 75);
    // Enter in any field clicks this button.
    SaveButton->setDefault(true);
    CloseButton = PushButton(this, "CloseButton", QStringLiteral("Zamknij"), 266, 398, 75);

    // Tab moves through these in this order, starting at CloseButton.
    QWidget* const order[] = {CloseButton,
                              VariableComboBox,
                              SaveButton,
                              X1Edit,
                              X2Edit,
                              Y1Edit,
                              Y2Edit,
                              FontSizeEdit,
                              FontsNameComboBox,
                              AdjustmentComboBox,
                              PogrubienieCheckBox,
                              KursywaCheckBox,
                              PodkreslenieCheckBox,
                              PrzekreslenieCheckBox,
                              TypSwiadectwaComboBox,
                              PrzywrocUstawieniaButton};
    // Chains each widget to the next, so the 16 widgets take 15 setTabOrder calls.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    // Only X1Edit is filtered: arrow keys there move the object and save at once, through
    // eventFilter and X1EditKeyDown.
    X1Edit->installEventFilter(this);
}

void TFKalibracja::connectHandlers()
{
    // activated is emitted only on the person's choice, not on setCurrentIndex from code, so code
    // that changes an index calls the handler itself, as FormShow and TypSwiadectwaComboBoxChange
    // do.
    connect(TypSwiadectwaComboBox, &QComboBox::activated, this,
            [this] { TypSwiadectwaComboBoxChange(); });
    connect(VariableComboBox, &QComboBox::activated, this, [this] { VariableComboBoxChange(); });
    connect(LeftSpeedButton, &QToolButton::clicked, this, [this] { LeftSpeedButtonClick(); });
    connect(RightSpeedButton, &QToolButton::clicked, this, [this] { RightSpeedButtonClick(); });
    connect(UpSpeedButton, &QToolButton::clicked, this, [this] { UpSpeedButtonClick(); });
    connect(DownSpeedButton, &QToolButton::clicked, this, [this] { DownSpeedButtonClick(); });
    connect(UpFontSizeSpeedButton, &QToolButton::clicked, this,
            [this] { UpFontSizeSpeedButtonClick(); });
    connect(DownFontSizeSpeedButton, &QToolButton::clicked, this,
            [this] { DownFontSizeSpeedButtnClick(); });
    connect(SaveButton, &QPushButton::clicked, this, [this] { SaveButtonClick(); });
    connect(PrzywrocUstawieniaButton, &QPushButton::clicked, this,
            [this] { PrzywrocUstawieniaButtonClick(); });
    connect(CloseButton, &QPushButton::clicked, this, [this] { CloseButtonClick(); });
}

template <typename Handler>
void TFKalibracja::guarded(Handler handler)
{
    // Catches std::runtime_error, which StrToInt throws, and shows it through the Application when
    // one exists, else as a plain error message; any other exception passes on.
    try {
        handler();
    } catch (const std::runtime_error& e) {
        if (Application* application = Application::instance())
            application->showException(&e);
        else
            DialogService::instance().message(QString::fromStdString(e.what()), QString(),
                                              MsgIcon::Error, MsgButtons::Ok);
    }
}

void TFKalibracja::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Runs on every showing, not only the first, so the lists are refreshed each time the dialog
    // opens.
    FormShow();
}

void TFKalibracja::done(int result)
{
    // accept, reject, CloseButton and Escape all end in done, so the preview is blanked however
    // the dialog closes.
    FormClose();
    QDialog::done(result);
}

bool TFKalibracja::eventFilter(QObject* watched, QEvent* event)
{
    // Arrow keys in X1Edit move the object and save; the event is still passed on to the base
    // filter afterwards.
    if (watched == X1Edit && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Left:
            X1EditKeyDown(kKeyLeft);
            break;
        case Qt::Key_Up:
            X1EditKeyDown(kKeyUp);
            break;
        case Qt::Key_Right:
            X1EditKeyDown(kKeyRight);
            break;
        case Qt::Key_Down:
            X1EditKeyDown(kKeyDown);
            break;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool TFKalibracja::LoadCalibrationSet()
{
    RenderContext context = host_.renderContext();
    // false picks the working calibration file, while PrzywrocUstawieniaButtonClick passes true
    // for the file it restores from. A false result means the set's rows could not be read, with
    // the reason in the context's errors.
    const std::string file = CalibrationFilePath(context.errors, false);
    return LoadCalibrationRows(context.errors, file,
                               TypSwiadectwaComboBox->currentText().toStdString(),
                               context.calibrationList);
}

void TFKalibracja::FillFontNames()
{
    FontsNameComboBox->clear();
    // Every family the font database knows replaces the previous list; showRecord sets the current
    // record's name afterwards.
    FontsNameComboBox->addItems(QFontDatabase::families());
}

void TFKalibracja::FormShow()
{
    // Until the set list holds the file's tables, its entries name no set: reapplying the
    // previous showing's choice would only fail.
    if (setListFromFile_) {
        LoadCalibrationSet();
    }
    FillFontNames();
    // On a later showing, the first set and its first row are chosen again before the set list is
    // replaced below.
    if (setListFromFile_) {
        TypSwiadectwaComboBox->setCurrentIndex(0);
        TypSwiadectwaComboBoxChange();
        VariableComboBox->setCurrentIndex(0);
        VariableComboBoxChange();
    }
    // Sample data is filled for each form the preview may render, before the preview is drawn
    // again below.
    for (const std::string_view form : CalibrationSampleForms())
        host_.fillSampleData(form);
    RenderContext context = host_.renderContext();
    std::vector<std::string> sets;
    bFunCalibLoadCertList(context.errors, sets);
    // The set list is rebuilt from the file on each showing; from here on its entries name sets,
    // so setListFromFile_ is set.
    TypSwiadectwaComboBox->clear();
    for (const std::string& set : sets)
        TypSwiadectwaComboBox->addItem(QString::fromStdString(set));
    setListFromFile_ = true;
    // Choosing the first set from code and then calling the handler loads its rows and shows its
    // first row and preview.
    TypSwiadectwaComboBox->setCurrentIndex(0);
    TypSwiadectwaComboBoxChange();
}

void TFKalibracja::TypSwiadectwaComboBoxChange()
{
    // When the load fails, the error is shown and the row list and fields keep what they showed
    // before.
    if (!LoadCalibrationSet()) {
        ShowError(QStringLiteral("Błąd podczas próby wczytania zmiennych kalibracji.\n\n") +
                  QString::fromStdString(host_.renderContext().errors.shown()));
        return;
    }
    VariableComboBox->clear();
    for (const CalibrationRecord& record : host_.renderContext().calibrationList) {
        // Unless AdvancedMode is 1, only rows whose name contains "ZMIENNA" are offered.
        if (AdvancedMode == 1 || record.name.find("ZMIENNA") != std::string::npos)
            VariableComboBox->addItem(QString::fromStdString(record.name));
    }
    // Selects the first row, or -1 when no row is offered; VariableComboBoxChange then shows it
    // and draws the preview.
    VariableComboBox->setCurrentIndex(VariableComboBox->count() > 0 ? 0 : -1);
    VariableComboBoxChange();
}

void TFKalibracja::showRecord(const CalibrationRecord& record)
{
    X1Edit->setText(QString::number(record.x1));
    Y1Edit->setText(QString::number(record.y1));
    X2Edit->setText(QString::number(record.x2));
    Y2Edit->setText(QString::number(record.y2));
    FontSizeEdit->setText(QString::number(record.font_size));
    FontsNameComboBox->setEditText(QString::fromStdString(record.font_name));
    // A font_align outside 0 to 3 clears the choice, so a later save stores -1.
    AdjustmentComboBox->setCurrentIndex(
        record.font_align >= 0 && record.font_align <= 3 ? record.font_align : -1);
    // Any nonzero flag checks its box.
    PogrubienieCheckBox->setChecked(record.font_style_bold != 0);
    KursywaCheckBox->setChecked(record.font_style_italic != 0);
    PodkreslenieCheckBox->setChecked(record.font_style_underline != 0);
    PrzekreslenieCheckBox->setChecked(record.font_style_strike != 0);
}

void TFKalibracja::VariableComboBoxChange()
{
    const std::string name = VariableComboBox->currentText().toStdString();
    // The first row with exactly this name is shown. When none matches, as with an empty list, the
    // fields keep their values, yet the preview is still drawn.
    for (const CalibrationRecord& record : host_.renderContext().calibrationList) {
        if (record.name == name) {
            showRecord(record);
            break;
        }
    }
    PreviewCalibrationType(TypSwiadectwaComboBox->currentText().toStdString());
}

void TFKalibracja::PreviewCalibrationType(const std::string& set)
{
    // FindCalibrationPreview gives this set's preview and whether it turns no-dots printing on,
    // turns it off or leaves it alone; an unknown set draws nothing.
    NoDotsOption noDots{};
    const CalibrationPreview* preview = FindCalibrationPreview(set, &noDots);
    if (!preview)
        return;
    if (noDots != NoDotsOption::NotTouched)
        host_.setPrintNoDots(noDots == NoDotsOption::Checked);
    const RenderSource* form = host_.documentForm(preview->formClass);
    if (!form)
        return;
    // Kept in a member rather than a local, so the pointer given to the render context stays valid
    // after this call returns.
    selectedRow_ = VariableComboBox->currentText().toStdString();
    RenderContext context = host_.renderContext();
    context.selectedRow = &selectedRow_;
    RenderPages(context, *form, RenderPreview, preview->type, preview->pages, false, false);
}

void TFKalibracja::shift(QLineEdit* first, QLineEdit* second, int by)
{
    // first is changed before second is read: with X1 "10" and X2 "abc", X1 becomes "9", then the
    // error is shown and X2 stays as it was.
    guarded([&] {
        first->setText(QString::number(StrToInt(first->text()) + by));
        if (second)
            second->setText(QString::number(StrToInt(second->text()) + by));
    });
}

void TFKalibracja::LeftSpeedButtonClick()
{
    // Left subtracts one from both X values: X1 10 and X2 50 become 9 and 49.
    shift(X1Edit, X2Edit, -1);
}
void TFKalibracja::RightSpeedButtonClick()
{
    shift(X1Edit, X2Edit, 1);
}
void TFKalibracja::UpSpeedButtonClick()
{
    // Up subtracts one from both Y values, so Y grows downward.
    shift(Y1Edit, Y2Edit, -1);
}
void TFKalibracja::DownSpeedButtonClick()
{
    shift(Y1Edit, Y2Edit, 1);
}
void TFKalibracja::UpFontSizeSpeedButtonClick()
{
    shift(FontSizeEdit, nullptr, 1);
}
void TFKalibracja::DownFontSizeSpeedButtnClick()
{
    shift(FontSizeEdit, nullptr, -1);
}

void TFKalibracja::SaveButtonClick()
{
    guarded([this] {
        CalibrationRecord record;
        // Every number is parsed before anything is written: a single field that is not a whole
        // number throws here, and the whole save is skipped.
        record.x1 = StrToInt(X1Edit->text());
        record.y1 = StrToInt(Y1Edit->text());
        record.x2 = StrToInt(X2Edit->text());
        record.y2 = StrToInt(Y2Edit->text());
        record.font_size = StrToInt(FontSizeEdit->text());
        record.font_name = FontsNameComboBox->currentText().toStdString();
        // The alignment list's index is stored as font_align, and is -1 when nothing is chosen.
        record.font_align = AdjustmentComboBox->currentIndex();
        record.font_style_bold = PogrubienieCheckBox->isChecked();
        record.font_style_italic = KursywaCheckBox->isChecked();
        record.font_style_underline = PodkreslenieCheckBox->isChecked();
        record.font_style_strike = PrzekreslenieCheckBox->isChecked();
        record.name = VariableComboBox->currentText().toStdString();

        ErrorStream& errors = host_.renderContext().errors;
        const std::string file = CalibrationFilePath(errors, false);
        // A failed write shows its error, but the set is still reloaded below, so the fields show
        // what the file holds.
        if (!bFunSqlCalibUpdateValue(errors, file,
                                     TypSwiadectwaComboBox->currentText().toStdString(), record))
            ShowError(QStringLiteral("Błąd podczas próby zapisania danych kalibracji.\n\n") +
                      QString::fromStdString(errors.shown()));

        // After the reload, the chosen row is selected again by exact, case-sensitive text;
        // findText gives -1 when it is gone, which leaves no row chosen.
        const QString row = VariableComboBox->currentText();
        LoadCalibrationSet();
        VariableComboBox->setCurrentIndex(
            VariableComboBox->findText(row, Qt::MatchExactly | Qt::MatchCaseSensitive));
        // Shows the reloaded row, so the fields and the preview show the values as stored.
        VariableComboBoxChange();
    });
}

void TFKalibracja::X1EditKeyDown(int key)
{
    // Each arrow moves the object by one through its button handler and then saves, so every key
    // press reaches the file.
    switch (key) {
    case kKeyLeft:
        LeftSpeedButtonClick();
        break;
    case kKeyUp:
        UpSpeedButtonClick();
        break;
    case kKeyRight:
        RightSpeedButtonClick();
        break;
    case kKeyDown:
        DownSpeedButtonClick();
        break;
    // Any other code returns before saving.
    default:
        return;
    }
    SaveButtonClick();
    // The focus goes back to X1Edit, so repeated arrow keys keep moving the same object.
    X1Edit->setFocus();
}

void TFKalibracja::PrzywrocUstawieniaButtonClick()
{
    ErrorStream& errors = host_.renderContext().errors;
    // true gives the original file to restore from; false gives the working file it replaces.
    const std::string source = CalibrationFilePath(errors, true);
    const std::string target = CalibrationFilePath(errors, false);
    const auto sets = CalibrationSetNames();
    // The question counts the sets in which source and target differ, out of all sets; No is the
    // default answer.
    const Answer answer = DialogService::instance().message(
        CalibrationRestoreQuestion(CalibrationSetsDiffering(source, target, sets),
                                   int(sets.size())),
        QStringLiteral("Przywracanie"), MsgIcon::None, MsgButtons::YesNo, Answer::No);
    if (answer == Answer::Yes) {
        // On failure, errors is cleared and refilled so that only this failure is logged and
        // shown: the refusal reason when ReplaceRefusalText gives one, else the error code's text.
        if (const DatabaseCopyResult replace = ReplaceDatabaseFile(source, target); replace.error) {
            errors.clear();
            errors << "Błąd podczas próby przywrócenia oryginalnego pliku kalibracji.\nŹródło: "
                   << source << "\nCel: " << target;
            if (const std::string why = ReplaceRefusalText(replace, target); !why.empty())
                errors << "\n\n" << why;
            else
                errors << "\n\nKod błędu: " << ErrorCodeText(replace.error);
            LogWrite(errors, "PrzywrocUstawieniaButtonClick()", 0);
            ShowError(QString::fromStdString(errors.shown()));
        }
    }
    // Runs whatever the answer, so the current set is reloaded from the working file.
    TypSwiadectwaComboBoxChange();
}

void TFKalibracja::CloseButtonClick()
{
    // The students list is reloaded before closing; reject then goes through done, so FormClose
    // blanks the preview.
    host_.ReloadStudentsList();
    reject();
}

void TFKalibracja::FormClose()
{
    // Preview pictures 1 and 2 each get a white picture with a black frame; without a view,
    // nothing is drawn.
    if (PreviewView* view = host_.renderContext().view) {
        const QImage blank = BlankPreviewPicture();
        view->setPreviewPicture(1, blank);
        view->setPreviewPicture(2, blank);
    }
}
