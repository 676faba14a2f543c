MODULE WaitReasons
  VAR num n;
  VAR num three;
  VAR bool go;
  VAR bool seen;

  PROC main()
    rlbwait;
    rlbwait;
    seen := rcltestw(three);
    waituntil go, TRUE;
    n := 1;
  ENDPROC
ENDMODULE
