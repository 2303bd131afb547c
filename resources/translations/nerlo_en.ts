<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Nerlo</name>
    <message>
        <source>drink.default.glass</source>
        <translation>Glass</translation>
    </message>
    <message>
        <source>drink.default.mug</source>
        <translation>Mug</translation>
    </message>
    <message>
        <source>drink.default.bottle_small</source>
        <translation>Bottle S</translation>
    </message>
    <message>
        <source>drink.default.bottle_large</source>
        <translation>Bottle L</translation>
    </message>
    <message>
        <source>drink_kind.water</source>
        <translation>Water</translation>
    </message>
    <message>
        <source>drink_kind.milk</source>
        <translation>Milk</translation>
    </message>
    <message>
        <source>drink_kind.sportsDrink</source>
        <translation>Sports drink</translation>
    </message>
    <message>
        <source>drink_kind.juice</source>
        <translation>Juice</translation>
    </message>
    <message>
        <source>drink_kind.tea</source>
        <translation>Tea</translation>
    </message>
    <message>
        <source>drink_kind.coffee</source>
        <translation>Coffee</translation>
    </message>
    <message>
        <source>drink_kind.energyDrink</source>
        <translation>Energy drink</translation>
    </message>
    <message>
        <source>drink_kind.alcohol</source>
        <translation>Alcohol</translation>
    </message>
    <message>
        <source>drink_kind.custom</source>
        <translation>Custom</translation>
    </message>
</context>
</TS>
