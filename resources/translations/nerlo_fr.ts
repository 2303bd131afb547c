<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Nerlo</name>
    <message>
        <source>drink.default.glass</source>
        <translation>Verre</translation>
    </message>
    <message>
        <source>drink.default.mug</source>
        <translation>Tasse</translation>
    </message>
    <message>
        <source>drink.default.bottle_small</source>
        <translation>Bouteille S</translation>
    </message>
    <message>
        <source>drink.default.bottle_large</source>
        <translation>Bouteille L</translation>
    </message>
    <message>
        <source>drink_kind.water</source>
        <translation>Eau</translation>
    </message>
    <message>
        <source>drink_kind.milk</source>
        <translation>Lait</translation>
    </message>
    <message>
        <source>drink_kind.sportsDrink</source>
        <translation>Boisson isotonique</translation>
    </message>
    <message>
        <source>drink_kind.juice</source>
        <translation>Jus</translation>
    </message>
    <message>
        <source>drink_kind.tea</source>
        <translation>Thé</translation>
    </message>
    <message>
        <source>drink_kind.coffee</source>
        <translation>Café</translation>
    </message>
    <message>
        <source>drink_kind.energyDrink</source>
        <translation>Boisson énergisante</translation>
    </message>
    <message>
        <source>drink_kind.alcohol</source>
        <translation>Alcool</translation>
    </message>
    <message>
        <source>drink_kind.custom</source>
        <translation>Personnalisé</translation>
    </message>
</context>
</TS>
