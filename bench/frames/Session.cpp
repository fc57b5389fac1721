#include "bench/frames/Session.hpp"

#include <sstream>

namespace bench {

namespace {
// `enter` reaches the first level from the hub (its tile, then what a first visit shows); `leave`
// goes back to the hub from there. The names are the objects the games' own script tests tap.
struct GameWay {
  const char* name;
  const char* enter;
  const char* leave;
};

const GameWay kGames[] = {
    {"Ball Sort", "tap Sortball\nwait 3\ntap SortBall_Popup/Panel/OK\nwait 0.5\n", "tap TopBar/Home\nwait 2\n"},
    {"Pin Pull", "tap Pin\nwait 3\n", "tap Home\nwait 2\n"},
    {"Unblock", "tap Unblock\nwait 3\ntap Close\nwait 1\n", "tap Home\nwait 1.5\n"},
    {"One Stroke", "tap Onestroke\nwait 3\ntap Close\nwait 0.5\n", "tap Home\nwait 1.5\n"},
    {"Tesselot", "tap Tesselot\nwait 3.5\n", "tap BtnHome\nwait 1\n"},
    {"Block Fit", "tap Jewel\nwait 3\n", "tap BtnHome\nwait 1\n"},
    {"Light", "tap Light\nwait 3\n", "tap BtnHome\nwait 2\n"},
    {"Number Connect", "tap NumberConnect\nwait 3\ntap Close\nwait 0.6\n", "tap Home\nwait 1.5\n"},
    {"Roll Ball", "tap RollBall\nwait 3.5\ntap Close\nwait 0.6\n", "tap Home\nwait 1.5\n"},
    {"Dot Path", "tap TRZ\nwait 6\n", "tap Options\nwait 0.6\ntap OptionHome\nwait 1\n"},
    {"Monkey Rope", "tap Monkey\nwait 4.5\n",
     "tap Home\nwait 1.5\ntap OpenSelectLevel\nwait 0.5\ntap BackToMenu\nwait 5\n"},
    {"Gunwick", "tap Bullet\nwait 3\n", "tap Home\nwait 1.5\n"},
    {"Glass Drop", "tap SD\nwait 3\ntap Tutorial\nwait 0.6\n",
     "tap Pause\nwait 0.5\ntap PauseGame/Panel/Home\nwait 1\n"},
    {"Paint", "tap Paint\nwait 5.5\n", "tap HomeButton\nwait 1\n"},
};
}  // namespace

const std::vector<SessionVisit>& SessionVisits() {
  static const std::vector<SessionVisit> visits = [] {
    std::vector<SessionVisit> v = {
        {"shop", "tap Shop\nwait 1\nSTAY\ntap ShopClose\nwait 1\n"},
        {"spin wheel", "tap Spin\nwait 1\nSTAY\ntap HomeButton\nwait 1\n"},
    };
    for (const GameWay& g : kGames) v.push_back({g.name, std::string(g.enter) + "STAY\n" + g.leave});
    return v;
  }();
  return visits;
}

std::string SessionScript(double secondsInEach) {
  std::ostringstream s;
  // A player who has rated already: the rating popup would otherwise stand over the tiles on the
  // third return to the hub (it is built with the hub menu, so its art is counted all the same).
  s << "wait 5\nexpect-active HubMenu\nstore-set \"RATE GM\" 1\n";
  for (const SessionVisit& v : SessionVisits()) {
    s << "# " << v.name << "\n";
    std::istringstream lines(v.script);
    for (std::string line; std::getline(lines, line);) {
      if (line == "STAY")
        s << "wait " << secondsInEach << "\n";
      else
        s << line << "\n";
    }
    s << "expect-active HubMenu\n";
  }
  return s.str();
}

}  // namespace bench
