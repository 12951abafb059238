/*
 * Builds the question and notice texts shown before a save, or an open through a foreign link,
 * reaches a file other than the one expected. Each question carries FileLines, which names the
 * file where its folder lies now and any other login that owns it. A save question then adds what
 * the write will do and asks whether to go ahead anyway. After a Nie, TellNotSaved gives the way
 * out that SaveRefusedWayOut words, which every refusal shares.
 */
#include "main/SaveTargetQuestions.h"

#include <QFileInfo>

#include "platform/DialogService.h"
#include "store/Logins.h"
#include "store/NameLead.h"

namespace {

// The file a save would write: its name and folder where the folder lies now, and its owner
// when another login.
QString FileLines(const NameLead& lead)
{
    // whereNow() gives the path as it resolves at this moment, so the folder shown is the current
    // one.
    const QFileInfo file(QString::fromStdString(lead.whereNow()));
    // The owner is looked up only when a file lies there, and an empty name from OtherLoginNameOf
    // leaves the owner line out.
    const std::string owner = lead.file ? OtherLoginNameOf(lead.owner) : std::string();
    return "Plik: " + file.fileName() + "\nw folderze: " + file.absolutePath() +
           (owner.empty() ? QString()
                          : QString::fromStdString("\nPlik należy do użytkownika " + owner + "."));
}

// How a question about a save elsewhere than the file opened ends; "Nie" is told the way out
// (TellNotSaved).
constexpr char kWriteThereAnyway[] = "\n\nCzy mimo to zapisać dane w tym pliku?";

// What a save into the file `lead` found would do to it.
QString WhatTheSaveDoes(const NameLead& lead)
{
    // A lead with no file means the save creates a new one in that folder.
    return lead.file ? "\n\nZapis zastąpi zawartość tego pliku."
                     : "\n\nZapis utworzy w tym folderze nowy plik.";
}

}  // namespace

QString ReplaceQuestion(const NameLead& lead)
{
    return "Wybrany plik już istnieje.\nCzy chcesz zastąpić istniejący plik ?\n\n" +
           FileLines(lead) + "\n\nDotychczasowa zawartość tego pliku zostanie utracona.";
}

QString LeadsElsewhereQuestion(const NameLead& now)
{
    return QString::fromStdString("Plik\n" + now.name +
                                  "\nprowadzi teraz do innego pliku niż ten, który program "
                                  "otworzył lub ostatnio zapisał (ktoś umieścił pod tą nazwą "
                                  "dowiązanie):\n\n") +
           FileLines(now) + "\n\nZapis zastąpi zawartość tego pliku." + kWriteThereAnyway;
}

QString ForeignLinkQuestion(const NameLead& lead, bool opening)
{
    // Dereferences lead.foreign, so callers may pass only a lead whose path went through a foreign
    // link.
    const ForeignLink& link = *lead.foreign;
    return QString::fromStdString("Ścieżka\n" + lead.name +
                                  "\nprowadzi przez dowiązanie, które należy do użytkownika " +
                                  LoginNameOf(link.owner) + ":\n" + link.link +
                                  "\nDowiązanie wskazuje na:\n" + link.leadsTo + "\n\n") +
           FileLines(lead) +
           (opening ? QString("\n\nCzy mimo to otworzyć ten plik?")
                    : WhatTheSaveDoes(lead) + kWriteThereAnyway);
}

QString FolderElsewhereQuestion(const NameLead& now)
{
    return QString::fromStdString(
               "Ścieżka pliku\n" + now.name +
               "\nprowadzi teraz do innego folderu niż ten, w którym plik został "
               "otwarty, wybrany do zapisu lub ostatnio zapisany. Tak bywa, gdy dysk "
               "albo pendrive z tym folderem odłączono i podłączono ponownie, ale też "
               "gdy ktoś przeniósł folder na tej ścieżce i umieścił w jego miejscu inny "
               "folder albo dowiązanie:\n\n") +
           FileLines(now) + WhatTheSaveDoes(now) + kWriteThereAnyway;
}

std::string SaveRefusedWayOut()
{
    // Begins with kNothingLost, so every refused save repeats the same reassurance before the
    // advice.
    return std::string(kNothingLost) +
           " Zapisz je w innym miejscu poleceniem \"Zapisz jako\", na przykład w swoim folderze "
           "domowym.";
}

void TellNotSaved(const std::string& target)
{
    // Shown as information with only OK, since by then the user has already chosen not to write.
    DialogService::instance().message(QString::fromStdString("Plik\n" + target +
                                                             "\nnie został zapisany.\n\n" +
                                                             SaveRefusedWayOut()),
                                      "Zapisz", MsgIcon::Information, MsgButtons::Ok);
}
