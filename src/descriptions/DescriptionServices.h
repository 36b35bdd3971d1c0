#pragma once
// The play descriptions as the engine reaches them: the phrase table and the
// routines that tell each play. Every other service keeps its stand-in here;
// the coaching services build on this class, so a game run with them tells its
// plays with the real descriptions.

#include "descriptions/PhraseTable.h"
#include "engine/EngineServices.h"

namespace kvx {

class DescriptionServices : public PlaceholderServices {
 public:
  DescriptionServices() = default;
  DescriptionServices(const DescriptionServices& other) : own_(other.own_), table_(other.table_) {}
  DescriptionServices& operator=(const DescriptionServices& other) {
    own_ = other.own_;
    table_ = other.table_;
    return *this;
  }

  // Reads phrases from `table` (owned by the caller, who loads it) instead of
  // the built-in table this object starts with; nullptr goes back to that.
  void UsePhraseTable(const PhraseTable* table) { table_ = table; }
  const PhraseTable& Phrases() const { return table_ != nullptr ? *table_ : own_; }

  std::string_view Phrase(Game& game, int variant, int number) override;
  void DescribeEndOfPeriod(Game& game) override;
  bool Describe(Game& game, Description routine) override;

 private:
  PhraseTable own_;
  const PhraseTable* table_ = nullptr;
};

}  // namespace kvx
