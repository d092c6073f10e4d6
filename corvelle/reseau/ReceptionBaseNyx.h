#pragma once
#include <string>
#include <string_view>

class ModuleNyx;
class MsgNyx;

// Handlers of the base messages shared by the maker's games: they read each
// message and call the connection's callbacks.
class ReceptionBaseNyx {
public:
    static void enregistrer(ModuleNyx& module);

    // "&lt;" becomes "<".
    static std::string remplacerEntites(std::string texte);
    // Removes every shortest "<" + 1 to 5 characters + ">".
    static std::string retirerBalises(std::string_view texte);
    // The shutdown notice's text for that many milliseconds.
    static std::string texteExtinction(std::int32_t millisecondes);

private:
    static void connexionReussie(ModuleNyx& module, MsgNyx& msg);
    static void bienvenue(ModuleNyx& module, MsgNyx& msg);
    static void captcha(ModuleNyx& module, MsgNyx& msg);
    static void langueChoisie(ModuleNyx& module, MsgNyx& msg);
    static void langueImposee(ModuleNyx& module, MsgNyx& msg);
    static void listeLangues(ModuleNyx& module, MsgNyx& msg);
    static void chat(ModuleNyx& module, MsgNyx& msg);
    static void chatStaff(ModuleNyx& module, MsgNyx& msg);
    static void notice(ModuleNyx& module, MsgNyx& msg);
    static void logsServeur(ModuleNyx& module, MsgNyx& msg);
    static void resultatPromo(ModuleNyx& module, MsgNyx& msg);
    static void presence(ModuleNyx& module, MsgNyx& msg);
};
