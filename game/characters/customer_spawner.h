// CustomerSpawner: turns rows of the customer and car tables into pooled
// customers and cars. The director asks it for the next customer of the
// store's schedule (the current stage level's rows, in order, the index kept
// in the save), the tutorial customer a script asked for, the flash sale's
// and the fan signing's customers, and the next car of the car table.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/data/data_records.h"

namespace game {

class Car;
class Customer;

class CustomerSpawner : public engine::ComponentT<CustomerSpawner> {
 public:
  static constexpr int kLevels = 4;
  // The bus's row of the car table (0-based), sent when a bus is due.
  static constexpr int kBusRow = 14;

  bool isFirstCustomer = false;
  // 1-based row of the tutorial table to send next; 0: none.
  int32_t isSpecialCust = 0;
  std::vector<CustomerData> customerDataList;
  std::vector<CustomerData> custTutoDataList;
  std::vector<CustomerData> custSaleDataList;
  std::array<std::vector<CustomerData>, kLevels> customerDataArr;
  int32_t customerIndex = 0;
  int32_t preLevel = 0;
  std::vector<CarData> carDataList;
  bool isBusCome = false;
  int32_t carIndex = 0;
  int32_t customerSale_count = 0;
  int32_t customerFan_count = 0;
  bool IsVideo_first = true;

  // Splits the customer table by stage level; takes the tutorial, sale and
  // car tables. Runs once, at the director's start.
  void DataSetting();
  // Stage start: no tutorial customer due, the index from the start.
  void Init();
  Customer* CreateCustomers();
  Customer* CreateSpecialCustomer();
  Customer* CreateSaleCustomer();
  Customer* CreateFanCustomer();
  void SetFirstCustomer() { isFirstCustomer = true; }
  Customer* _CreateCustomer(const CustomerData& myData);
  Car* CreateCars();
  Car* _CreateCar(const CarData& myData);

  // The window has a stationed worker: only then is a due bus sent.
  static bool WindowHasWorker();
  // A due bus is what the next car will be; the car line may then grow past
  // its cap for it.
  bool IsBusNext() const { return isBusCome && WindowHasWorker(); }

  bool IsDataSet() const { return dataSet_; }

 private:
  bool dataSet_ = false;
};

}  // namespace game
