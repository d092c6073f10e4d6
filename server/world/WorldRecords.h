#pragma once
#include "corvelle/donnees/DonneeCreationMobile.h"
#include "corvelle/donnees/DonneeMonde.h"
#include "corvelle/donnees/DonneeOptionMonde.h"
#include "corvelle/donnees/DonneeSecteur.h"
#include "server/world/WorldMap.h"
#include "server/world/Zone.h"

// The records a zone is told to its players with.
namespace world_records {

DonneeMonde world(const WorldMap& map);
DonneeOptionMonde options(const WorldMap& map);
DonneeSecteur sector(const WorldMap& map);  // every flat of the map
DonneeCreationMobile creation(const Zone::Mobile& mobile);

// The kind byte the client reads villagers with: a smaller name plate.
inline constexpr int VILLAGER_KIND = 2;

}  // namespace world_records
