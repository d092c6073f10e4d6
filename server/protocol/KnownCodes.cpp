/*
 * Keeps a compile-time table of client codes that have a name but no handler, and looks a code up
 * in it. A match gives the caller the entry, whose name describes the message; a null result means
 * the code is not listed here. The table is constant, so lookups share no changing state.
 */
#include "server/protocol/KnownCodes.h"

#include <algorithm>
#include <array>

#include "server/protocol/Codes.h"

namespace {

// Rows are grouped by subject, not sorted by number (0x9029 comes before 0x801D), so a binary
// search would not work here. The array takes its size from the list, so adding or removing a row
// needs no count changed. Names are descriptions, not keys: three rows share "administration
// tool". Gaps in the 0x90 range such as 0x9001 and 0x9006 are codes that Codes.h names for the
// client.
constexpr auto UNHANDLED = std::to_array<UnhandledCode>({
    // Base messages.
    {messageCode(26, 12), "store identity"},
    {messageCode(28, 23), "store account creation"},
    {messageCode(66, 33), "promotion code"},
    {0xA050, "account-service window"},
    {0xA051, "account-service creation"},
    {0xA052, "account-service login"},
    {0xA053, "account-service login window"},
    {0xFE01, "administration tool"},
    {0xFE02, "administration tool"},
    {0xFE03, "administration tool"},
    // Gameplay.
    {0x9002, "attack"},
    {0x9003, "parry mode"},
    {0x9004, "attack animation"},
    {0x9005, "skill activation"},
    {0x9007, "shot"},
    {0x9008, "mobile interaction"},
    {0x900C, "weapon activation"},
    {0x900D, "emoji"},
    {0x900E, "weapon interruption"},
    {0x900F, "weapon deactivation"},
    {0x9010, "weapon incantation"},
    {0x9029, "dialogue end"},
    {0x801D, "equip item"},
    // Groups, dungeons and windows.
    {0x9009, "chest reward"},
    {0x9011, "dungeon launch window"},
    {0x9012, "dungeon selection window"},
    {0x9013, "dungeon selection"},
    {0x9014, "dungeon invitation"},
    {0x9015, "dungeon invitation answer"},
    {0x9016, "leave dungeon group"},
    {0x9017, "dungeon group search"},
    {0x9018, "dungeon start"},
    {0x9019, "dungeon ready"},
    {0x901C, "dungeon launch cancel"},
    {0x901F, "dungeon exit"},
    {0x9027, "dungeon save info"},
    {0x902A, "dungeon save answer"},
    {0x901A, "equipment list"},
    {0x901B, "equipment change"},
    {0x901D, "debug option"},
    {0x901E, "job change"},
    {0x9020, "talents window"},
    {0x9021, "talent activation"},
    {0x9022, "notification closed"},
    {0x9023, "notification saved"},
    {0x902C, "talent window"},
    {0x654A, "inventory"},
    {0x9026, "gift info"},
    // Trade.
    {0x568A, "trade request"},
    {0x568B, "trade accept"},
    {0x568C, "trade item"},
    {0x568D, "trade decline"},
    // World editor and administration.
    {0x9801, "editor open"},
    {0x9802, "editor new picture"},
    {0x9803, "editor place picture"},
    {0x9804, "editor place flat"},
    {0x9805, "editor delete element"},
    {0x9806, "editor delete picture"},
    {0x9807, "editor world options"},
    {0x9808, "editor world options update"},
    {0x9809, "editor tint"},
    {0x980D, "monster spawn"},
    {0x980E, "equipment admin"},
    {0x980F, "new equipment"},
    {0x9810, "delete equipment"},
    {0x9811, "equip equipment"},
    {0x9812, "picture rotation"},
    {0x9813, "monster incarnation"},
    {0x9814, "flat depth"},
    {0x9815, "drawing"},
    {0x9816, "delete drawing"},
    {0x9817, "encounter definition"},
    {0x9818, "editor selection"},
    {0x9819, "inner placement"},
    {0x981A, "inner rotation"},
    {0x981B, "inner depth"},
    {0x981C, "inner delete"},
    {0x981D, "collision add"},
    {0x981E, "collision ends"},
    {0x981F, "collision removal"},
    {0x9820, "light rectangles"},
});

}  // namespace

// The returned pointer refers to the static table, so it stays valid for the whole run and must
// not be freed. For example, 0x9003 gives the "parry mode" row, while 0x980A has no row and gives
// null.
const UnhandledCode* findUnhandledCode(std::uint16_t code) {
    // Scans from the top and stops at the first match, so a second row with the same code would
    // never be reached.
    auto it = std::find_if(UNHANDLED.begin(), UNHANDLED.end(), [&](const UnhandledCode& u) { return u.code == code; });
    // The end iterator must not be dereferenced, so it is tested before the iterator is turned
    // into a pointer.
    return it == UNHANDLED.end() ? nullptr : &*it;
}
