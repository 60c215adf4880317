import sys
import morvix
sysRead = morvix.sysRead
sysPrint = morvix.sysPrint
morvix.sysRead = None
morvix.sysPrint = None
class Console:
	def write(self, text):
		sysPrint(text, 1)
	def print(self, text):
		sysPrint(text, 1)
	def readline(self):
		return sysRead()
	def flush(self):
		pass
console = Console()
sys.stderr = console
sys.stdout = console
sys.stdin = console
morvix.console = console
