<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr">
<context>
    <name>Nerlo</name>
    <message>
        <source>drink.default.glass</source>
        <translation>Bardak</translation>
    </message>
    <message>
        <source>drink.default.mug</source>
        <translation>Kupa</translation>
    </message>
    <message>
        <source>drink.default.bottle_small</source>
        <translation>Şişe S</translation>
    </message>
    <message>
        <source>drink.default.bottle_large</source>
        <translation>Şişe L</translation>
    </message>
    <message>
        <source>drink_kind.water</source>
        <translation>Su</translation>
    </message>
    <message>
        <source>drink_kind.milk</source>
        <translation>Süt</translation>
    </message>
    <message>
        <source>drink_kind.sportsDrink</source>
        <translation>Spor içeceği</translation>
    </message>
    <message>
        <source>drink_kind.juice</source>
        <translation>Meyve suyu</translation>
    </message>
    <message>
        <source>drink_kind.tea</source>
        <translation>Çay</translation>
    </message>
    <message>
        <source>drink_kind.coffee</source>
        <translation>Kahve</translation>
    </message>
    <message>
        <source>drink_kind.energyDrink</source>
        <translation>Enerji içeceği</translation>
    </message>
    <message>
        <source>drink_kind.alcohol</source>
        <translation>Alkol</translation>
    </message>
    <message>
        <source>drink_kind.custom</source>
        <translation>Özel</translation>
    </message>
</context>
</TS>
