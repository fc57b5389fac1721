#pragma once
// Reminders the game could schedule. The app's one reminder is the hub's; nothing reads this list.
#include <string>
#include <vector>

#include "engine/core/Component.hpp"

namespace Quorvale::Monkey {

struct Notification {
  std::string Title, Description;
  int dayReScheduled = 0;
  std::string id;
};

class NotificationManager : public engine::Behaviour {
 public:
  std::vector<Notification> listNotify;
};

}  // namespace Quorvale::Monkey
