"114.bmp"
"Warden's Seal"
"Warden's Seal. The iron seal the Tower Warden wore for three hundred years."
