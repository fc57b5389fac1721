#include "hub/services/GameTable.hpp"

namespace Quorvale {

namespace {
std::vector<GameRow>& Table() {
  static std::vector<GameRow> rows = {
      {"Onestroke", 0, "Game/ONESTROKE", false, 0, 0, ""},
      {"Sortball", 1, "Game/SORTBALL", false, 0, 0, ""},
      {"Paint", 2, "Game/PAINT", false, 0, 0, ""},
      {"Monkey", 3, "Game/MONKEY", true, -9.81f, 1.f, ""},
      {"Bullet", 4, "Game/GUNWICK", true, -9.81f, 1.f, ""},
      {"SD", 5, "", true, -29.43f, 0.3f, ""},
      {"TRZ", 6, "Game/TRZ", false, 0, 0, ""},
      {"Unblock", 7, "Game/UNBLOCK", false, 0, 0, ""},
      {"NumberConnect", 8, "Game/NUMBERCHAIN", false, 0, 0, ""},
      {"RollBall", 9, "Game/ROLLBALL", false, 0, 0, ""},
      {"Pin", 10, "Game/PINPULL", true, -9.81f, 1.f, ""},
      {"Light", -1, "Game/LIGHT", false, 0, 0, ""},
      {"Tesselot", -1, "Game/Tesselot", false, 0, 0, ""},
      {"Jewel", -1, "Game/Jewel", false, 0, 0, ""},
  };
  return rows;
}
constexpr std::size_t kListed = 14;
}  // namespace

const GameRow* GameTable::Find(const std::string& id) {
  for (const auto& r : Table())
    if (r.id == id) return &r;
  return nullptr;
}

const std::vector<GameRow>& GameTable::Rows() { return Table(); }

void GameTable::AddExtra(const GameRow& row) {
  if (!Find(row.id)) Table().push_back(row);
}

void GameTable::ResetExtras() { Table().resize(kListed); }

}  // namespace Quorvale
