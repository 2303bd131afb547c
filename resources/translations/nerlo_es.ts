<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>Nerlo</name>
    <message>
        <source>drink.default.glass</source>
        <translation>Vaso</translation>
    </message>
    <message>
        <source>drink.default.mug</source>
        <translation>Taza</translation>
    </message>
    <message>
        <source>drink.default.bottle_small</source>
        <translation>Botella S</translation>
    </message>
    <message>
        <source>drink.default.bottle_large</source>
        <translation>Botella L</translation>
    </message>
    <message>
        <source>drink_kind.water</source>
        <translation>Agua</translation>
    </message>
    <message>
        <source>drink_kind.milk</source>
        <translation>Leche</translation>
    </message>
    <message>
        <source>drink_kind.sportsDrink</source>
        <translation>Bebida isotónica</translation>
    </message>
    <message>
        <source>drink_kind.juice</source>
        <translation>Zumo</translation>
    </message>
    <message>
        <source>drink_kind.tea</source>
        <translation>Té</translation>
    </message>
    <message>
        <source>drink_kind.coffee</source>
        <translation>Café</translation>
    </message>
    <message>
        <source>drink_kind.energyDrink</source>
        <translation>Bebida energética</translation>
    </message>
    <message>
        <source>drink_kind.alcohol</source>
        <translation>Alcohol</translation>
    </message>
    <message>
        <source>drink_kind.custom</source>
        <translation>Personalizada</translation>
    </message>
</context>
</TS>
