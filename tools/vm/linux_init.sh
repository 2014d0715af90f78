#!/bin/busybox sh
# /init of the Linux disk: a shell on the screen and one on the serial port.
/bin/busybox --install -s /bin
mount -t devtmpfs dev /dev
mount -t proc proc /proc
mount -t sysfs sys /sys
for module in $(cat /modules/order); do insmod "/modules/$module"; done
mount -t efivarfs efivars /sys/firmware/efi/efivars

cat >/etc/inittab <<END
tty1::respawn:-/bin/sh
ttyS0::respawn:-/bin/sh
::ctrlaltdel:/bin/reboot -f
END
cat >/etc/profile <<END
echo "Linux $(uname -r) is up. The UEFI variables are in /sys/firmware/efi/efivars; reboot and poweroff work."
PS1='linux# '
END
exec /bin/init
