"""A PostgreSQL server of the test's own: initdb in a temporary folder, listening on a
socket there only. As root it runs as the postgres user (the server refuses root)."""
import glob
import os
import shutil
import subprocess
import sys

SKIP = 77


def binaries():
    found = sorted(glob.glob('/usr/lib/postgresql/*/bin/initdb'))
    return os.path.dirname(found[-1]) if found else None


class Cluster:
    def __init__(self, folder):
        bin_dir = binaries()
        if not bin_dir:
            print('PostgreSQL is not installed (postgresql-15): skipped')
            sys.exit(SKIP)
        self.bin = bin_dir
        self.folder = folder
        self.data = os.path.join(folder, 'data')
        self.prefix = []
        if os.geteuid() == 0:
            self.prefix = ['runuser', '-u', 'postgres', '--']
            os.chmod(folder, 0o777)
            shutil.chown(folder, 'postgres')
        self.run('initdb', '-D', self.data, '-A', 'trust', '-U', 'postgres', '--no-sync', '-E', 'UTF8')
        self.run('pg_ctl', '-D', self.data, '-w', '-l', os.path.join(folder, 'server.log'), '-o',
                 "-k %s -c listen_addresses='' -p 5432 -c fsync=off" % folder, 'start')
        self.url = 'postgresql:///postgres?host=%s&port=5432&user=postgres' % folder

    def run(self, program, *args):
        subprocess.run(self.prefix + [os.path.join(self.bin, program), *args], check=True,
                       stdout=subprocess.DEVNULL)

    def stop(self):
        self.run('pg_ctl', '-D', self.data, '-m', 'immediate', 'stop')
