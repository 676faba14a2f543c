/*
 * Picks a text by the locale's language from tables indexed by the enum's value. German comes
 * first with a full table, then the small table for the old-log question, and English answers
 * whatever is left.
 */
#include "Components/Trace/VynChangeLog/ChangeLogTexts.h"

#include <QLocale>

#include <array>

namespace vynchangelog {

namespace {

constexpr std::size_t textCount = 12;
using Table = std::array<const char*, textCount>;

// The order must be that of ChangeLogText: cancelButton has the value 10 and finds "Cancel" there.
// A text left out would shift those after it and leave a null pointer at the end.
constexpr Table english = {
    "No reason was given",
    "Add Reason",
    "Other Reason",
    "Information",
    "A log-file older than %d days has been found.\nDo you want to delete old logfiles?",
    "Log reason for change",
    "Select Reason:",
    "Delete",
    "Add...",
    "Other...",
    "Cancel",
    "Type Reason:",
};

constexpr Table german = {
    "Kein Grund angegeben",
    "Grund hinzufügen",
    "Sonstiger Grund",
    "Information",
    "Eine Log-Datei älter als %d Tage wurde gefunden.\nSoll die Datei gelöscht werden?",
    "Änderungsgrund loggen",
    "Wähle Grund:",
    "Löschen",
    "Hinzufügen...",
    "Sonstiges...",
    "Abbrechen",
    "Grund:",
};

// The languages that translate only the old-log question: its caption and its text.
struct OldLogTexts {
    QLocale::Language language;
    const char* caption;
    const char* question;
};

// Each question needs its "%d", where CChangeLog puts the number of days.
constexpr OldLogTexts oldLogTexts[] = {
    {QLocale::Spanish, "Información",
     "Se ha encontrado un fichero corredera de fecha más remota que %d dias.\n"
     "Deseas eliminar fichero corredera antiguo?"},
    {QLocale::French, "Information",
     "Un fichier archive daté de plus que %d jours a été trouvé.\n"
     "Voulez-vous supprimer des fichers archives ancients?"},
    {QLocale::Japanese, "ｲﾝﾌｫﾒｰｼｮﾝ",
     "ﾛｸﾞﾌｧｲﾙが古くなりました。 %d 保存期限が経過しました。.\n"
     "古いﾛｸﾞﾌｧｲﾙを削除しますか ?"},
};

} // namespace

std::string ChangeLogTexts::text(ChangeLogText id)
{
    // Read anew at each call. In French, oldLogCaption gives "Information" from the small table,
    // while cancelButton falls through to the English "Cancel".
    const QLocale::Language language = QLocale().language();
    if (language == QLocale::German)
        return german[static_cast<std::size_t>(id)];
    if (id == ChangeLogText::oldLogCaption || id == ChangeLogText::oldLogQuestion) {
        for (const OldLogTexts& texts : oldLogTexts) {
            if (texts.language == language)
                return id == ChangeLogText::oldLogCaption ? texts.caption : texts.question;
        }
    }
    return english[static_cast<std::size_t>(id)];
}

} // namespace vynchangelog
