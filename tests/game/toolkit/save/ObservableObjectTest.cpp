/*
 * Drives an observable value through Initialize and SetValue and compares the order of its events,
 * the label text, the stored text and the log. Initialize reads the key or takes the default, then
 * shows and saves the result. A different value raises Begin, the value event and Changed, while
 * an equal one is announced once without Begin and after that ignored. Most tests record the
 * events as strings, so that one comparison covers both content and order.
 */
#include "game/toolkit/save/ObservableObject.h"

#include <gtest/gtest.h>

#include "LabelFactory.h"
#include "StoreFixture.h"
#include "engine/core/SceneObject.h"
#include "game/toolkit/save/SharedVariables.h"
#include "support/TestEngine.h"

using Morvane::SaveManager::SaveManager;

namespace {

class ObservableObjectTest : public StoreFixture {
 protected:
  // Records every notification as text, in order.
  void Watch(ObservableObject<int>& o) {
    o.OnStateChanged.Add([this](ObservableState s) { calls_.push_back(ObservableStateName(s)); });
    // Holds a reference to o and reads the value at the time of the event, so o must stay in place
    // while it can notify.
    o.OnValueChanged.Add([this, &o] { calls_.push_back("value " + std::to_string(o.Value())); });
  }
  std::vector<std::string> calls_;
};

TEST_F(ObservableObjectTest, InitializeOnAnEmptyStoreShowsAndSavesTheDefault) {
  ObservableObject<int> coins;
  coins.ShowDebugLogs = true;
  coins.OnStateChanged.Add([this](ObservableState s) { calls_.push_back(ObservableStateName(s)); });
  auto label = MakeLabel();
  // The fresh value is 0 and the default 10, so this counts as a change and raises Begin.
  coins.Initialize(SharedVariables::Coins, label.handle, 10);

  EXPECT_EQ(calls_, (std::vector<std::string>{"Begin", "Changed"}));
  EXPECT_EQ(label.Text(), "10");
  EXPECT_EQ(Raw("Coins"), "10");
  EXPECT_EQ(coins.Value(), 10);
  // The full list pins the order: the value event, the label and the save all come before Changed,
  // so a Changed listener finds the store up to date.
  EXPECT_EQ(log_.Messages(), (std::vector<std::string>{
                                 "<color=yellow>SaveManager: Getting Value </color> of Coins: 10",
                                 "New Value 10 is  not equal to the old value.",
                                 "On State changed, Checking current state: Begin",
                                 "On Value Changed",
                                 "Updating texting value: 10",
                                 "<color=yellow>SaveManager: Setting Value </color> of Coins: 10",
                                 "On State changed, Checking current state: Changed",
                             }));
}

TEST_F(ObservableObjectTest, AStoredValueEqualToTheFreshOneNotifiesOnceWithoutBegin) {
  // The stored 0 wins over the default 10 and equals the fresh value, which leads to the single
  // notification without Begin.
  engine::PreferenceStore::SetString("Coins", "0");
  ObservableObject<int> coins;
  coins.ShowDebugLogs = true;
  Watch(coins);
  auto label = MakeLabel();
  coins.Initialize("Coins", label.handle, 10);

  EXPECT_EQ(calls_, (std::vector<std::string>{"value 0", "Changed"}));
  EXPECT_EQ(label.Text(), "0");
  EXPECT_TRUE(log_.Contains("New Value 0 is equal to the old value. \n Running Notify once."));
  EXPECT_FALSE(log_.Contains("On State changed, Checking current state: Begin"));

  calls_.clear();
  log_.Clear();
  coins.SetValue(0);  // the one equal notification is spent
  EXPECT_TRUE(calls_.empty());
  EXPECT_TRUE(log_.Messages().empty());
}

// Starting from 0, the first 25 is a change, the second uses up the one equal notification and the
// third is silent.
TEST_F(ObservableObjectTest, AssignmentsNotifyInTheirOrder) {
  ObservableObject<int> o;
  Watch(o);
  o.SetValue(25);
  EXPECT_EQ(calls_, (std::vector<std::string>{"Begin", "value 25", "Changed"}));
  calls_.clear();
  o.SetValue(25);
  EXPECT_EQ(calls_, (std::vector<std::string>{"value 25", "Changed"}));
  calls_.clear();
  o.SetValue(25);
  EXPECT_TRUE(calls_.empty());
  o.SetValue(26);  // a different value always notifies fully
  EXPECT_EQ(calls_, (std::vector<std::string>{"Begin", "value 26", "Changed"}));
  EXPECT_TRUE(log_.Messages().empty());  // ShowDebugLogs is off
}

TEST_F(ObservableObjectTest, NoLinesWithTheGlobalSwitchOff) {
  engine::Log::SetEnabled(false);
  ObservableObject<int> o;
  o.ShowDebugLogs = true;
  Watch(o);
  auto label = MakeLabel();
  o.Initialize("Coins", label.handle, 3);
  o.SetValue(3);
  o.SetValue(4);
  // The switch is global, so it goes back on for whatever runs next.
  engine::Log::SetEnabled(true);
  EXPECT_TRUE(log_.Messages().empty());
  EXPECT_EQ(label.Text(), "4");
  EXPECT_EQ(Raw("Coins"), "4");
}

TEST_F(ObservableObjectTest, ADestroyedOrMissingLabelIsSkippedAndTheValueStillSaved) {
  ObservableObject<int> o;
  o.ShowDebugLogs = true;
  auto label = MakeLabel();
  o.Initialize("Coins", label.handle, 10);
  // The handle outlives its label here. The update line is still logged and the save must still
  // happen.
  label.Destroy();
  log_.Clear();
  o.SetValue(11);
  EXPECT_EQ(Raw("Coins"), "11");
  EXPECT_TRUE(log_.Contains("Updating texting value: 11"));

  ObservableObject<int> unlabelled;
  // An empty handle stands for no label at all.
  unlabelled.Initialize("Other", {}, 5);
  EXPECT_EQ(Raw("Other"), "5");
}

TEST_F(ObservableObjectTest, ListenersChangedDuringANotificationWaitForTheNext) {
  ObservableObject<int> o;
  std::vector<std::string> order;
  // Declared ahead of the listener that captures it by reference, and given its id only after the
  // second Add.
  engine::Event<void()>::Id second = 0;
  o.OnValueChanged.Add([&] {
    order.push_back("first");
    o.OnValueChanged.Remove(second);
    o.OnValueChanged.Add([&] { order.push_back("late"); });
  });
  second = o.OnValueChanged.Add([&] { order.push_back("second"); });
  engine::Event<void(ObservableState)>::Id self = 0;
  self = o.OnStateChanged.Add([&](ObservableState s) {
    order.push_back(ObservableStateName(s));
    o.OnStateChanged.Remove(self);  // removes itself at Begin: not told of Changed
  });

  o.SetValue(1);
  EXPECT_EQ(order, (std::vector<std::string>{"Begin", "first", "second"}));
  order.clear();
  // Remove now gets an id that is already gone, which must do nothing. The first listener adds
  // another "late", but that one waits too, so only one is recorded.
  o.SetValue(2);
  EXPECT_EQ(order, (std::vector<std::string>{"first", "late"}));
}

TEST_F(ObservableObjectTest, OtherValueTypesBindToo) {
  ObservableObject<std::string> name;
  auto label = MakeLabel();
  name.Initialize("Name", label.handle, "Ada");
  // The store holds quoted and escaped JSON text, while the label shows the bare string.
  EXPECT_EQ(Raw("Name"), "\"Ada\"");
  EXPECT_EQ(label.Text(), "Ada");
  name.SetValue("Bo \"B\"");
  EXPECT_EQ(Raw("Name"), "\"Bo \\\"B\\\"\"");
}

TEST_F(ObservableObjectTest, TheCoinBalanceStartsUnbound) {
  ASSERT_TRUE(SaveManager::Currency);
  EXPECT_EQ(SaveManager::Currency->Value(), 0);
  EXPECT_FALSE(SaveManager::Currency->OnValueChanged.HasListeners());
}

}  // namespace

namespace {

TEST(ObservableObjectInSceneTest, ALabelDestroyedWithItsObjectIsSkipped) {
  engine::test::TestEngine te;
  auto* label = te.Create<engine::Text>("CoinText");
  auto coins = std::make_shared<ObservableObject<int>>();
  coins->Initialize(SharedVariables::Coins, label, 10);
  EXPECT_EQ(label->text(), "10");
  engine::SceneObject::Destroy(&label->sceneObject());
  // Step carries out the destruction, so the value is left holding a label that no longer exists.
  te.Step();
  coins->SetValue(12);
  // The new value can be read from the store at once; writing it out waits for the end of the
  // frame.
  EXPECT_EQ(engine::PreferenceStore::GetString("Coins"), "12");
  te.Step();  // the end-of-frame write
  EXPECT_FALSE(engine::PreferenceStore::Dirty());
}

}  // namespace
