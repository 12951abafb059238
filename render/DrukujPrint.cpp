// The print window's printing half: the current printer and its two-sided capability, the
// job settings, the print routine and the printer set-up dialog.
#include "render/DrukujWindow.h"

#include "render/PrintPlan.h"
#include "render/PrintRoutine.h"
#include "render/PrintableAreaQuestion.h"
#include "platform/DialogService.h"
#include "store/ErrorStream.h"
#include "store/Folders.h"
#include "store/Log.h"
#include "store/Margins.h"
#include "store/Settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QStringList>

#include <algorithm>

namespace {

// Empties the stream, writes the text with the system's code after it and logs it.
void Report(ErrorStream& errors, const char* text, int code, const char* logName)
{
    errors.clear();
    errors << text << code;
    LogWrite(errors, logName);
}

}  // namespace

int TFDrukuj::currentPrinterIndex() const
{
    return currentPrinter_.isEmpty() ? -1 : DrukarkiComboBox->findText(currentPrinter_);
}

void TFDrukuj::makeCurrent(int printerIndex)
{
    currentPrinter_ = printerIndex >= 0 ? DrukarkiComboBox->itemText(printerIndex) : QString();
    if (!currentPrinter_.isEmpty())
        printerObject().setPrinterName(currentPrinter_);
}

void TFDrukuj::DrukarkiComboBoxChange()
{
    makeCurrent(DrukarkiComboBox->currentIndex());
    UpdateDuplexControls();
}

void TFDrukuj::UpdateDuplexControls()
{
    if (!currentPrinter_.isEmpty() && system_->canDuplex(currentPrinter_)) {
        DuplexComboBox->setEnabled(true);
        cbRotateSecondPage->setEnabled(true);
        return;
    }
    DuplexComboBox->setCurrentIndex(0);
    DuplexComboBox->setEnabled(false);
    cbRotateSecondPage->setEnabled(false);
}

bool TFDrukuj::bFunSetPrinterDocProp()
{
    constexpr const char* kLogName = "bFunSetPrinterDocProp()";
    job_.reset();
    makeCurrent(DrukarkiComboBox->currentIndex());
    if (currentPrinter_.isEmpty()) {
        errors_.str(kNoPrinterText);
        LogWrite(errors_, kLogName);
        return false;
    }
    PrintSystem::OpenFailure failure = PrintSystem::OpenFailure::None;
    int code = 0;
    std::unique_ptr<PrintSink> job = system_->open(currentPrinter_, failure, code);
    if (!job) {
        Report(
            errors_,
            failure == PrintSystem::OpenFailure::NoPrinter
                ? "Błąd otwarcia ustawień drukarki: OpenPrinter()\nError code: "
                : "Błąd uzyskania aktualnych ustawień drukarki: DocumentProperties()\nError code: ",
            code, kLogName);
        return false;
    }
    const JobSettings settings =
        JobSettingsFromCombos(PageOrientationComboBox->currentIndex(),
                              PageSizeComboBox->currentIndex(), DuplexComboBox->currentIndex());
    if (!job->applySettings(settings)) {
        Report(errors_,
               "Błąd zapisu zmienionych ustawień drukarki: DocumentProperties()\nError code: ",
               job->lastError(), kLogName);
        return false;
    }
    job_ = std::move(job);
    return true;
}

bool TFDrukuj::reportMisplacedPages(const std::array<MarginRect, 4>& rects,
                                    const std::vector<int>& pages)
{
    const std::vector<int> misplaced = MisplacedPages(rects, pages);
    if (misplaced.empty())
        return false;
    QStringList numbers;
    for (int page : misplaced)
        numbers << QString::number(page);
    showError(QStringLiteral(
                  "Nieprawidłowe pozycjonowanie wydruku str %1: prawa krawędź musi leżeć na prawo "
                  "od lewej, a dolna poniżej górnej.")
                  .arg(numbers.join(QStringLiteral(", "))));
    return true;
}

// The paper chosen when it is not the document's own, with the choices that put it right: the
// set for the document's paper when the chosen set is for other paper, else the paper
// fields. None when a field holds no choice: the printer's own paper is used then.
std::optional<OtherPaper> TFDrukuj::otherPaper() const
{
    const int size = PageSizeComboBox->currentIndex();
    const int orientation = PageOrientationComboBox->currentIndex();
    const Paper own{DefaultA4, DefaultPortrait};
    const Paper chosen{size == 1, orientation == 1};
    if (size < 0 || orientation < 0 || chosen == own)
        return std::nullopt;
    OtherPaper other{own, chosen, {}};
    const int set = documentPaperSet();
    if (set >= 0 && !onDocumentPaper(setNamed(MarginesyComboBox->currentText()))) {
        other.choose.push_back({Label3->text(), MarginesyComboBox->itemText(set)});
        return other;
    }
    if (chosen.a4 != own.a4)
        other.choose.push_back({Label9->text(), PageSizeComboBox->itemText(int(own.a4))});
    if (chosen.portrait != own.portrait)
        other.choose.push_back(
            {Label10->text(), PageOrientationComboBox->itemText(int(own.portrait))});
    return other;
}

// The chosen set is for other paper than the paper chosen, which is the document's own: the
// set for that paper to choose instead, when the list has one.
std::optional<SetForOtherPaper> TFDrukuj::setForOtherPaper() const
{
    const MarginSet* set = setNamed(MarginesyComboBox->currentText());
    const int size = PageSizeComboBox->currentIndex();
    const int orientation = PageOrientationComboBox->currentIndex();
    // A set whose paper is no item of the lists names no paper.
    if (!set || size < 0 || orientation < 0 || (set->A4 != 0 && set->A4 != 1) ||
        (set->Portrait != 0 && set->Portrait != 1))
        return std::nullopt;
    const Paper chosen{size == 1, orientation == 1};
    const Paper setPaper{set->A4 == 1, set->Portrait == 1};
    if (setPaper == chosen || chosen != Paper{DefaultA4, DefaultPortrait})
        return std::nullopt;
    SetForOtherPaper other{MarginesyComboBox->currentText(), setPaper, chosen, Label3->text(), {}};
    if (const int index = documentPaperSet(); index >= 0)
        other.chooseSet = MarginesyComboBox->itemText(index);
    return other;
}

// The factory set for the document's paper: the one "Przywróć oryginalne ustawienia" would
// bring back, placed where that paper's blanks want the pages.
std::optional<MarginSet> TFDrukuj::factorySetForPaper() const
{
    ErrorStream unread;
    std::vector<MarginSet> factory;
    if (bFunMarginReadData(unread, SettingsFilePath(unread, true), factory))
        for (const MarginSet& set : factory)
            if (onDocumentPaper(&set))
                return set;
    return std::nullopt;
}

// Asks before paper is spent on a print whose ink the printer would cut off, on other paper
// than the document's own, or placed by a set for other paper; true: print. Pages that such
// a set placed on the document's paper are brought as near as they fit to where the factory
// set for that paper places them, which is where its blank wants them, whether or not their
// ink fits; other pages move the least. Once every page stands there, the print goes
// unasked.
bool TFDrukuj::confirmPaperAndPrintableArea(const PrintPlan& plan,
                                            const std::array<MarginRect, 4>& rects, bool halfTurn)
{
    PaperAdvice paper{otherPaper(), std::nullopt, std::nullopt};
    if (!paper.otherPaper)
        paper.otherSet = setForOtherPaper();
    const bool noSet = documentPaperSet() < 0;
    std::optional<MarginSet> factory;
    if (noSet || paper.otherSet)
        factory = factorySetForPaper();
    std::optional<std::array<MarginRect, 4>> aims;
    if (factory && !paper.otherPaper)
        aims = factory->page;
    const std::vector<PageOutsidePrintableArea> found =
        InkOutsidePrintableArea(plan, rects, pages_, halfTurn, job_->sheet(), aims);
    // Without the factory set nothing tells where the document's paper has the pages.
    if (found.empty() && !paper.otherPaper && !(paper.otherSet && !aims))
        return true;
    if (noSet)
        paper.noSet = NoSetForPaper{{DefaultA4, DefaultPortrait},
                                    factory ? QString::fromStdString(factory->name) : QString()};
    const QString text = PrintableAreaQuestion(currentPrinter_, found, paper);
    const bool inkCut = std::ranges::any_of(
        found, [](const PageOutsidePrintableArea& page) { return !page.edges.empty(); });
    return DialogService::instance().message(
               text, inkCut ? QStringLiteral("Obszar zadruku") : QStringLiteral("Papier"),
               MsgIcon::Question, MsgButtons::YesNo, Answer::No) == Answer::Yes;
}

void TFDrukuj::DrukujButtonClick()
{
    const bool twoSided = DuplexComboBox->isEnabled() && DuplexComboBox->currentIndex() > 0;
    const PrintPlan plan = MakePrintPlan(PageCount, twoSided);
    const std::array<MarginRect, 4> rects = pageRects();
    if (reportMisplacedPages(rects, plan.pages()))
        return;
    if (!bFunSetPrinterDocProp()) {
        showError(QString::fromStdString(errors_.shown()));
        return;
    }
    const bool halfTurn = cbRotateSecondPage->isEnabled() && cbRotateSecondPage->isChecked();
    if (!confirmPaperAndPrintableArea(plan, rects, halfTurn)) {
        job_.reset();
        return;
    }
    bFunSqlSettingWriteValue(errors_, "print_margin", MarginesyComboBox->currentIndex());
    if (const MarginSet* set = setNamed(MarginesyComboBox->currentText()))
        rememberForItsPaper(*set);
    if (plan.jobs.empty()) {
        job_.reset();
        return;
    }
    const PrintFailure failure = RunPrintPlan(*job_, plan, rects, pages_, halfTurn, [] {
        DialogService::instance().message(kPageTurnPrompt, QStringLiteral("Druk"), MsgIcon::None,
                                          MsgButtons::Ok);
    });
    job_.reset();
    if (failure.step != PrintFailure::None) {
        Report(errors_,
               failure.step == PrintFailure::StartJob
                   ? "Błąd otwarcia nowego dokumentu StartDoc()\nError code: "
                   : "Błąd otwarcia nowej strony do druku StartPage()\nError code: ",
               failure.error, "DrukujButtonClick()");
        showError(QString::fromStdString(errors_.shown()));
        return;
    }
    accept();
}

void TFDrukuj::btnPrinterSettingsClick()
{
    if (!currentPrinter_.isEmpty())
        printerObject().setPrinterName(currentPrinter_);
    if (!DialogService::instance().printerSetup(printerObject()))
        return;
    // The dialog may have made another printer current.
    if (!printerObject().printerName().isEmpty())
        currentPrinter_ = printerObject().printerName();
    const QPageLayout layout = printerObject().pageLayout();
    const SetupReadBack back =
        ReadBackSetup(layout.orientation(), printerObject().duplex(), layout.pageSize().id(),
                      system_->canDuplex(currentPrinter_));
    if (back.orientationIndex)
        PageOrientationComboBox->setCurrentIndex(*back.orientationIndex);
    if (back.duplexIndex)
        DuplexComboBox->setCurrentIndex(*back.duplexIndex);
    if (back.paperIndex)
        PageSizeComboBox->setCurrentIndex(*back.paperIndex);
    DuplexComboBox->setEnabled(back.duplexCapable);
    cbRotateSecondPage->setEnabled(back.duplexCapable);
    DrukarkiComboBox->setCurrentIndex(currentPrinterIndex());
}
