#pragma once

#include "example/dice.h"

#include <QString>

namespace fondara::example {

// These give another name for each number, as far as the largest size needs them.
QString villageName(int number);
QString deaneryName(int number);
QString provostshipName(int number);
QString surname(int number);
QString firstName(int number);

QString streetAndNumber(Dice& dice);
QString patron(Dice& dice);
QString phoneNumber(Dice& dice);
/// An address at example.org, with umlauts and blanks written out.
QString mailAddress(const QString& name);

} // namespace fondara::example
