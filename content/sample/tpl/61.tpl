"63.bmp"
"Fenreed Spear"
"Fenreed Spear. A light spear of fire-hardened reed and a flint head. Damage 9, reach 36, speed 12."
