/*
 * Implements the program's dialogs on top of Qt. Each public call hops to the GUI thread through
 * CallOnGuiThread and runs an ask method there that builds the Qt dialog. instance() returns an
 * installed service when there is one, otherwise a built-in one. Typed answers are cut to what
 * Windows-1250 can store, both while typing (Cp1250Validator) and again when returned. Message
 * boxes translate the program's icons, buttons and default answers into Qt's, and translate a box
 * closed without a button back into an answer.
 */
#include "platform/DialogService.h"

#include "platform/FileFilter.h"
#include "platform/GuiThread.h"
#include "platform/InputFilter.h"
#include "platform/PrinterSetupDialog.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinter>
#include <QValidator>

namespace {

// An answer ends up in a Windows-1250 file: what that cannot hold is left out at input,
// and the dialog says so under its prompt, without a box of its own over it.
class Cp1250Validator : public QValidator {
public:
    Cp1250Validator(QInputDialog* dialog, const QString& prompt)
        : QValidator(dialog)
        , dialog_(dialog)
        , prompt_(prompt)
    {
    }
    // The whole input, with its lines joined and unstorable characters dropped, is compared with
    // what was typed; an unchanged input passes as is.
    State validate(QString& input, int& pos) const override
    {
        const StorableSplit split = SplitStorable(JoinLines(input));
        if (split.refused.isEmpty() && split.kept == input)
            return Acceptable;
        // The cursor is recomputed from the filtered text before it: with two refused characters
        // left of the cursor, it moves back by two.
        pos = int(SplitStorable(JoinLines(input.left(pos))).kept.size());
        // The input is rewritten in place, so this always answers Acceptable and never blocks the
        // typing.
        input = split.kept;
        // The note is built on the original prompt each time, so only one note shows under it.
        if (!split.refused.isEmpty())
            dialog_->setLabelText(prompt_ + QStringLiteral("\n\n") +
                                  RefusedCharactersMessage(split.refused));
        return Acceptable;
    }

private:
    QInputDialog* dialog_;
    QString prompt_;
};

// Qt's own file dialog reads a typed name with a quote as a list of quoted names, and would
// return another name, in another folder: such a name is refused and the dialog stays open.
class FileNameDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    void accept() override
    {
        // When the dialog has no visible child of that name, the typed name is not checked here.
        const auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (edit && edit->isVisible() && edit->text().contains(u'"')) {
            DialogService::instance().message(
                QStringLiteral("Nazwa pliku nie może zawierać cudzysłowu (\").\nPopraw nazwę: ") +
                    edit->text(),
                windowTitle(), MsgIcon::Warning, MsgButtons::Ok);
            // Returning without QFileDialog::accept keeps the dialog open for a corrected name.
            return;
        }
        QFileDialog::accept();
    }
};

DialogService* installedService = nullptr;

// The active window, or null when none is active; a dialog with a null parent has no owner window.
QWidget* dialogParent()
{
    return QApplication::activeWindow();
}

QMessageBox::Icon qtIcon(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Error:
        return QMessageBox::Critical;
    case MsgIcon::Warning:
        return QMessageBox::Warning;
    case MsgIcon::Question:
        return QMessageBox::Question;
    case MsgIcon::Information:
        return QMessageBox::Information;
    case MsgIcon::None:
        break;
    }
    // MsgIcon::None and any other value give a box without an icon.
    return QMessageBox::NoIcon;
}

// The window manager shows the application's name for an empty title; a blank keeps the
// title bar empty.
QString shownCaption(const QString& caption)
{
    return caption.isEmpty() ? QStringLiteral(" ") : caption;
}

// The bell character (7) in a message stands for a line break.
QString shownText(QString text)
{
    return text.replace(QChar(7), QChar(u'\n'));
}

QMessageBox::StandardButton qtButton(Answer answer)
{
    switch (answer) {
    case Answer::Ok:
        return QMessageBox::Ok;
    case Answer::Yes:
        return QMessageBox::Yes;
    case Answer::No:
        return QMessageBox::No;
    case Answer::Cancel:
        return QMessageBox::Cancel;
    }
    return QMessageBox::NoButton;
}

}  // namespace

// Picks the preselected button among those shown. Examples: YesNo with Cancel wanted gives Yes;
// YesNoCancel with Cancel wanted gives Cancel; no wish gives Yes; an Ok box always gives Ok.
Answer DefaultButtonOf(MsgButtons buttons, std::optional<Answer> wanted)
{
    switch (buttons) {
    case MsgButtons::Ok:
        return Answer::Ok;
    case MsgButtons::YesNo:
        return wanted == Answer::No ? Answer::No : Answer::Yes;
    case MsgButtons::YesNoCancel:
        return wanted == Answer::No || wanted == Answer::Cancel ? *wanted : Answer::Yes;
    }
    return Answer::Ok;
}

DialogService::~DialogService() = default;

DialogService& DialogService::instance()
{
    // The built-in service, made on the first call and used whenever none is installed.
    static DialogService qtDialogs;
    return installedService ? *installedService : qtDialogs;
}

DialogService* DialogService::install(DialogService* service)
{
    // Returns the service installed before, so a caller can restore it; nullptr goes back to the
    // built-in dialogs.
    return std::exchange(installedService, service);
}

Answer DialogService::message(const QString& text, const QString& caption, MsgIcon icon,
                              MsgButtons buttons, std::optional<Answer> defaultButton)
{
    // The default is settled before the hop, so the GUI-thread call gets one of the buttons it
    // shows.
    const Answer preselected = DefaultButtonOf(buttons, defaultButton);
    return CallOnGuiThread([&] { return askMessage(text, caption, icon, buttons, preselected); });
}

std::optional<QString> DialogService::inputQuery(const QString& caption, const QString& prompt,
                                                 const QString& initial)
{
    std::optional<QString> answer =
        CallOnGuiThread([&] { return askInput(caption, prompt, initial); });
    // A cancelled dialog comes back as nullopt and is passed on unfiltered.
    if (!answer)
        return answer;
    // The returned text is filtered once more and its refused characters are reported, so the
    // caller gets storable text only.
    const StorableSplit split = SplitStorable(JoinLines(*answer));
    TellRefusedCharacters(split.refused);
    return split.kept;
}

std::optional<QString> DialogService::nameQuery(const QString& caption, const QString& prompt,
                                                const QString& initial)
{
    for (;;) {
        std::optional<QString> name = inputQuery(caption, prompt, initial);
        // Cancelling returns nullopt; a blank or all-space name brings a warning and the same
        // question again, with the same initial text.
        if (!name || !name->trimmed().isEmpty())
            return name;
        message(QStringLiteral("Nazwa nie może być pusta. Proszę podać nazwę."), caption,
                MsgIcon::Warning, MsgButtons::Ok);
    }
}

std::optional<QString> DialogService::openFileName(const QString& title,
                                                   const QString& windowsFilter,
                                                   const QString& initialName)
{
    return fileName(FileDialog::Open, title, windowsFilter, initialName);
}

std::optional<QString> DialogService::saveFileName(const QString& title,
                                                   const QString& windowsFilter,
                                                   const QString& initialName)
{
    return fileName(FileDialog::Save, title, windowsFilter, initialName);
}

std::optional<QString> DialogService::fileName(FileDialog dialog, const QString& title,
                                               const QString& windowsFilter,
                                               const QString& initialName)
{
    return CallOnGuiThread([&] { return askFileName(dialog, title, windowsFilter, initialName); });
}

bool DialogService::printerSetup(QPrinter& printer)
{
    return CallOnGuiThread([&] { return askPrinterSetup(printer); });
}

int DialogService::showModal(QDialog& dialog)
{
    return CallOnGuiThread([&] { return askModal(dialog); });
}

Answer DialogService::askMessage(const QString& text, const QString& caption, MsgIcon icon,
                                 MsgButtons buttons, Answer defaultButton)
{
    QMessageBox box(qtIcon(icon), shownCaption(caption), shownText(text), QMessageBox::NoButton,
                    dialogParent());
    // Plain text, so characters such as < or & in names and paths show as written.
    box.setTextFormat(Qt::PlainText);
    switch (buttons) {
    case MsgButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case MsgButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case MsgButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    box.setDefaultButton(qtButton(defaultButton));
    // Only Yes, No and Ok are read here; Cancel, Escape and closing the box fall to the mapping
    // below.
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Ok:
        return Answer::Ok;
    default:
        break;
    }
    // Without a Yes, No or Ok: an Ok box still answers Ok, a YesNo box answers No, and a
    // YesNoCancel box answers Cancel.
    switch (buttons) {
    case MsgButtons::Ok:
        return Answer::Ok;
    case MsgButtons::YesNo:
        return Answer::No;
    case MsgButtons::YesNoCancel:
        break;
    }
    return Answer::Cancel;
}

std::optional<QString> DialogService::askInput(const QString& caption, const QString& prompt,
                                               const QString& initial)
{
    QInputDialog dialog(dialogParent());
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextValue(initial);
    // The validator is a child of the dialog and goes with it; without a line edit the text is
    // filtered only when returned.
    if (auto* edit = dialog.findChild<QLineEdit*>())
        edit->setValidator(new Cp1250Validator(&dialog, prompt));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

std::optional<QString> DialogService::askFileName(FileDialog kind, const QString& title,
                                                  const QString& windowsFilter,
                                                  const QString& proposedName)
{
    const bool save = kind == FileDialog::Save;
    FileNameDialog dialog(dialogParent(), title);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The caller adds a missing extension itself, and asks before replacing a file.
    dialog.setDefaultSuffix(QString());
    // Qt asks nothing before replacing a file, because the caller asks itself.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilter(QtFileFilter(windowsFilter));
    if (!proposedName.isEmpty())
        dialog.selectFile(proposedName);
    // An accepted dialog with no file selected is treated like a cancel.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

bool DialogService::askPrinterSetup(QPrinter& printer)
{
    PrinterSetupDialog dialog(printer, dialogParent());
    return dialog.exec() == QDialog::Accepted;
}

int DialogService::askModal(QDialog& dialog)
{
    // Returns the dialog's own result code, such as QDialog::Accepted.
    return dialog.exec();
}
