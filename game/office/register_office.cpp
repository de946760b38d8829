// The registry entries of the office.
#include "game/office/register_office.h"

namespace game {

void RegisterOfficeComponents() {
  BindOfficeBehaviour();
  BindBuildSignPoint();
  BindPopupChoiceOfficeObject();
}

}  // namespace game
