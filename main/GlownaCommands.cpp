// The display options and the smaller commands of the main window.
#include "main/Glowna.h"

#include <QCheckBox>
#include <QDialog>
#include <QFileInfo>
#include <QScrollBar>
#include <QTreeWidgetItem>

#include "forms/FormRegistry.h"
#include "main/CalibrationTransfer.h"
#include "main/Logi.h"
#include "main/MakerAddresses.h"
#include "main/OProgramie.h"
#include "main/SaveTargetQuestions.h"
#include "main/WindowRegistry.h"
#include "platform/Controls.h"
#include "render/CalibrationWindow.h"
#include "platform/DialogService.h"
#include "platform/OsServices.h"
#include "store/Folders.h"
#include "store/NameLead.h"
#include "store/Settings.h"

namespace {

constexpr const char* kCalibrationFilter = "Kalibracja(*.sqset)|*.sqset";
// The export's file dialog title, and its question's caption.
constexpr const char* kExportCaption = "Zapisz plik kalibracji";

void ShowCalibrationCopyFailure(const ErrorStream& es)
{
    DialogService::instance().message(QString::fromStdString(es.shown()), "Atrybuty",
                                      MsgIcon::Warning, MsgButtons::Ok);
}

}  // namespace

// Stores the box's state as 1 or 0 under the key, then runs the tree click again so the selected
// document's preview is rendered anew with the changed option.
void TFGlowna::writeOptionSetting(const char* key, const QCheckBox* box)
{
    bFunSqlSettingWriteValue(errors_, key, box->isChecked() ? 1 : 0);
    TreeViewClick();
}

// Each of the three option handlers pairs one box with its settings key; StartupInit reads the
// same keys back into the boxes.
void TFGlowna::WykreskujPusteCheckBoxClick()
{
    writeOptionSetting("strike_empty_fields", WykreskujPusteCheckBox);
}

void TFGlowna::PrintNoDotsCheckBoxClick()
{
    writeOptionSetting("print_without_dots", PrintNoDotsCheckBox);
}

void TFGlowna::cbWordWrapClick()
{
    writeOptionSetting("word_wrap", cbWordWrap);
}

// Each scroll box moves its vertical bar against the wheel delta, and QScrollBar keeps the value
// inside its range: a bar at 200 with a delta of 120 goes to 80, and a bar at 50 stops at 0.
void TFGlowna::FormMouseWheel(int wheelDelta)
{
    for (::ScrollBox* box : ScrollBox) {
        QScrollBar* bar = box->verticalScrollBar();
        bar->setValue(bar->value() - wheelDelta);
    }
}

void TFGlowna::Formatowaniewiadectwapodstawowe1Click()
{
    // The basic formatting command opens the calibration window in normal mode; the font settings
    // command below opens it in advanced mode.
    openCalibrationWindow(false);
}

void TFGlowna::Ustawieniaczcionki1Click()
{
    openCalibrationWindow(true);
}

// Does nothing when no window is registered under that name.
void TFGlowna::openCalibrationWindow(bool advanced)
{
    auto* calibration =
        dynamic_cast<TFKalibracja*>(WindowRegistry::instance().window("TFKalibracja"));
    if (!calibration)
        return;
    // Taken before the modal window runs, so the same student's document can be found and reloaded
    // after it closes.
    const std::string table = selectedStudentTable();
    const QString label = SelectedNodeText(0);
    // While this is set, renderContext hands the calibration window's selected row to rendering.
    formattingActive_ = true;
    calibration->AdvancedMode = advanced ? 1 : 0;
    // Only the horizontal position is forced to 5; the window keeps its own vertical position.
    calibration->move(5, calibration->y());
    calibration->setWindowTitle(advanced ? "Formatowanie zaawansowane" : "Formatowanie podstawowe");
    openSet().forgetHeld();  // the window fills sample texts into the forms
    DialogService::instance().showModal(*calibration);
    formattingActive_ = false;
    // The window filled sample texts into forms: they must never be saved into a student.
    if (QTreeWidgetItem* node = findDocumentNode(table, label))
        selectAndLoad(node);
    else
        FormRegistry::instance().clearAll();
}

void TFGlowna::Eksportujustawieniakalibracji1Click()
{
    // A cancelled dialog returns nothing and ends the export; the name passed is offered as the
    // default.
    const auto chosen = DialogService::instance().saveFileName(kExportCaption, kCalibrationFilter,
                                                               "vlm_kalibracja");
    if (!chosen)
        return;
    QString target = *chosen;
    // A path with no extension gets one: "plik" becomes "plik.sqset", while "plik.txt" keeps its
    // own extension.
    if (QFileInfo(target).suffix().isEmpty())
        target += ".sqset";
    // The file dialog asks nothing: a path through another login's link and whatever lies at
    // the name are asked about here, and then only the file found is written, in the folder
    // the path led to; a name nothing lies at is created as a new file.
    const NameLead lead = LeadOf(target.toStdString());
    // No is the default answer, and any answer but Yes ends the export without writing.
    if (lead.foreign && DialogService::instance().message(
                            ForeignLinkQuestion(lead, false), kExportCaption, MsgIcon::Warning,
                            MsgButtons::YesNo, Answer::No) != Answer::Yes)
        return;
    if (lead.taken &&
        DialogService::instance().message(ReplaceQuestion(lead), kExportCaption, MsgIcon::Question,
                                          MsgButtons::YesNo, Answer::No) != Answer::Yes)
        return;
    // The file is written to the target resolved from the lead, not to the typed text.
    if (!ExportCalibrationFile(errors_, SaveTargetOf(lead)))
        ShowCalibrationCopyFailure(errors_);
}

void TFGlowna::Importujustawieniakalibracji1Click()
{
    // Unlike the export, nothing is asked here: the chosen path goes straight to the import.
    const auto chosen = DialogService::instance().openFileName("Wczytaj plik kalibracji",
                                                               kCalibrationFilter, QString());
    if (!chosen)
        return;
    if (!ImportCalibrationFile(errors_, chosen->toStdString()))
        ShowCalibrationCopyFailure(errors_);
}

void TFGlowna::Instrukcjaobsugi1Click()
{
    // The manual is looked up in the program folder and opened by the operating system.
    OsServices::instance().openDocument(
        QString::fromStdString(JoinPath(ProgramFolderPath(errors_), "Dovivureze.html")));
}

void TFGlowna::Oprogramie1Click()
{
    // The about and logs windows may be absent, and then these commands do nothing.
    if (windows_.about)
        DialogService::instance().showModal(*windows_.about);
}

void TFGlowna::Logiprogramu1Click()
{
    if (windows_.logs)
        DialogService::instance().showModal(*windows_.logs);
}

void TFGlowna::KontaktButtonClick()
{
    OsServices::instance().openDocument(ContactPageUrl());
}

void TFGlowna::StronaInternetowa1Click()
{
    OsServices::instance().openDocument(MakerSiteUrl());
}
