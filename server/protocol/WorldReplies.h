/*
 * Declares the builders for the messages that describe a world and its mobiles to a client. They
 * hand back a MsgNyx by value, so its header is included, while the records are taken by reference
 * and only forward declared: a caller that fills one in must include that record's header itself.
 */
#pragma once
#include <cstdint>
#include <vector>

#include "corvelle/reseau/MsgNyx.h"

struct DonneeCreationMobile;
struct DonneeMonde;
struct DonneeOptionMonde;
struct DonneeSecteur;

MsgNyx buildLoadingStep();                                   // 0x806F
MsgNyx buildWorld(const DonneeMonde& world);                 // 0x8004
MsgNyx buildWorldOptions(const DonneeOptionMonde& options);  // 0x8025
MsgNyx buildSectorData(const DonneeSecteur& sector);         // 0x8070
MsgNyx buildNewMobile(bool local, const DonneeCreationMobile& mobile);         // 0x8001
MsgNyx buildMobileList(const std::vector<DonneeCreationMobile>& others);       // 0x8002, none local
MsgNyx buildRemoveMobile(std::int32_t id);                                     // 0x8013
MsgNyx buildPositionCorrection(std::int32_t id, float x, float y, bool snap);  // 0x8006
MsgNyx buildAngleSync(std::int32_t id, float x, float y, std::uint8_t angle);  // 0x8007
MsgNyx buildTargetSync(std::int32_t id, float x, float y, float targetX, float targetY);  // 0x8008
MsgNyx buildFacing(std::int32_t id, bool right);                               // 0x8026
