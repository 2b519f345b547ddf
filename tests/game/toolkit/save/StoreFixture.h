#pragma once
// A fresh preference store in a temporary data folder, and the log lines written meanwhile.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/PreferenceStore.h"
#include "support/TempFolder.h"

class StoreFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Application::SetPersistentDataPath(dir_);
    engine::PreferenceStore::Open();
    engine::Log::SetEnabled(true);
  }
  void TearDown() override {
    engine::Log::SetEnabled(true);
    engine::PreferenceStore::Close();
    engine::Application::SetPersistentDataPath("");
  }
  // The raw text under `key`, or "<none>".
  static std::string Raw(const std::string& key) {
    return engine::PreferenceStore::HasKey(key) ? engine::PreferenceStore::GetString(key, "<not a string>") : "<none>";
  }
  engine::test::TempFolder folder_{"save"};
  std::filesystem::path dir_ = folder_.path();
  engine::LogCapture log_;
};
